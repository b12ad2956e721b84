#!/bin/sh
# End to end: the window's X class is the one the desktop entry names (StartupWMClass), so
# a dock matches the window to its entry; and the terminal gets no line from SDL or the
# sound libraries, neither on SDL's dummy audio nor with the sound device missing, where
# the game says once, in one line, that it plays silently.
#   sh tests/e2e/desktop_match.sh BUILD_DIR
# It starts its own X server (xvfb-run) and runs itself inside it.
set -u
me=desktop_match.sh
# The harness moves into a copy of the game directory: the entry's place is found first.
entry=$(cd "$(dirname "$0")/../../packaging" && pwd)/quillenbrascott.desktop
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

[ -f "$entry" ] || fail "no desktop entry at $entry"
wanted_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted_class" ] || fail "the desktop entry names no StartupWMClass"
command -v xprop >/dev/null 2>&1 || fail "xprop is not installed"
silent_line="quillenbrascott: no sound device; the game plays silently"

# Starts the program with the audio driver $1 (and AUDIODEV $2, if given), everything it
# writes in $work/program.out.
start_with_audio() {
  rm -f "$work/program.pid" "$work/program.exit"
  (
    if [ $# -ge 2 ]; then export AUDIODEV="$2"; fi
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=$1 ./quillenbrascott >"$work/program.out" 2>&1 &
    echo $! >"$work/program.pid"
    wait $!
    echo $? >"$work/program.exit"
  ) &
  while [ ! -s "$work/program.pid" ]; do sleep 0.01; done
  program_pid=$(cat "$work/program.pid")
}

# From the title through the main menu's last item (Up from the first), which quits.
quit_from_title() {
  xdotool key Escape
  sleep 0.3
  if running; then
    xdotool key Up
    sleep 0.3
    xdotool key Return
  fi
  wait_for_exit 100 || fail "$1: the program did not end from the main menu"
  code=$(exit_code)
  [ "$code" -eq 0 ] || fail "$1: the program ended with code $code: $(cat "$work/program.out")"
}

take_title_shot
# What reached the terminal is $1 exactly (nothing, or the one line).
for case in "dummy||" "alsa|quill-no-such-device|$silent_line"; do
  driver=${case%%|*}
  rest=${case#*|}
  device=${rest%%|*}
  expected=${rest#*|}
  if [ -n "$device" ]; then start_with_audio "$driver" "$device"; else start_with_audio "$driver"; fi
  label="audio $driver${device:+ on the missing device $device}"
  wait_for_picture "$work/title.png"
  class=$(xprop -id "$window" WM_CLASS 2>/dev/null)
  # WM_CLASS(STRING) = "instance", "class"
  got_class=$(printf '%s\n' "$class" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
  [ "$got_class" = "$wanted_class" ] ||
    fail "$label: the window's class is '$got_class' ($class), the desktop entry's '$wanted_class'"
  quit_from_title "$label"
  said=$(cat "$work/program.out")
  [ "$said" = "$expected" ] ||
    fail "$label: the terminal got '$said', not '${expected:-nothing}'"
  echo "$me: $label: the window's class is $got_class and the terminal got ${expected:+only }'${expected:-nothing}'"
done
