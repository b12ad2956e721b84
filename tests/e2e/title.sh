#!/bin/sh
# End to end: the real program in an X server shows the title picture pixel for pixel as
# the scripted host does, and a key (then Up and Enter, the menu's quit item) ends it with
# exit code 0.
#   sh tests/e2e/title.sh BUILD_DIR
# It starts its own X server (xvfb-run) and runs itself inside it.
set -u

fail() {
  echo "title.sh: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside-x" ]; then
  [ $# -ge 1 ] || fail "usage: sh title.sh BUILD_DIR"
  build_dir=$(cd "$1" && pwd) || fail "no build directory $1"
  for tool in xvfb-run xdotool xwd /usr/bin/convert /usr/bin/compare; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
  # -noreset: otherwise the server resets when its last client leaves and the next fails.
  exec xvfb-run -a -s '-noreset -screen 0 1280x1024x24' sh "$0" --inside-x "$build_dir"
fi

build_dir=$2
[ -x "$build_dir/game/quillenbrascott" ] || fail "no game in $build_dir/game"
[ -x "$build_dir/replay" ] || fail "no replay tool in $build_dir"

work=$(mktemp -d "${TMPDIR:-/tmp}/quill-e2e.XXXXXX") || fail "no temporary directory"
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && [ ! -s "$work/program.exit" ]; then
    kill "$program_pid" 2>/dev/null
    sleep 0.2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

cp -R "$build_dir/game" "$work/game" || fail "cannot copy the game directory"
cd "$work/game" || fail "cannot enter $work/game"

# The title as the scripted host shows it (the run then ends for want of keys).
printf 'shot %s\n' "$work/expected.png" >"$work/title.keys"
"$build_dir/replay" "$work/title.keys" >"$work/replay.out" 2>&1
[ -f "$work/expected.png" ] || fail "the replay tool took no shot: $(cat "$work/replay.out")"
rm -f "$work/game/gamesave.001"
# A blank shot would match a blank window: the title has colours.
colours=$(/usr/bin/convert "$work/expected.png" -format '%k' info: 2>/dev/null)
[ "${colours:-0}" -gt 1 ] || fail "the scripted host's title shot is blank"

# Under LeakSanitizer: the system's D-Bus and X libraries keep some memory to the end.
printf 'leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/audio.raw"
# The exit code lands in a file: a finished child stays visible to kill -0 until reaped.
(
  ./quillenbrascott >"$work/program.out" 2>&1 &
  echo $! >"$work/program.pid"
  wait $!
  echo $? >"$work/program.exit"
) &
while [ ! -s "$work/program.pid" ]; do sleep 0.01; done
program_pid=$(cat "$work/program.pid")

# Grabs the window (found anew each time: SDL may replace its first window) and samples
# the centre of each screen pixel of the 4:3 picture into a 640 x 200 image.
grab() {
  window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  xwd -id "$window" -silent >"$work/frame.xwd" 2>/dev/null || return 1
  size=$(/usr/bin/convert "$work/frame.xwd" -format '%w %h' info: 2>/dev/null) || return 1
  set -- $size
  [ $# -eq 2 ] || return 1
  w=$1
  h=$2
  if [ $((w * 3)) -gt $((h * 4)) ]; then
    bw=$((h * 4 / 3))
    bh=$h
  else
    bw=$w
    bh=$((w * 3 / 4))
  fi
  [ "$bw" -ge 640 ] && [ "$bh" -ge 200 ] || return 1
  /usr/bin/convert "$work/frame.xwd" -crop "${bw}x${bh}+$(((w - bw) / 2))+$(((h - bh) / 2))" \
    +repage -define sample:offset=50x50 -sample '640x200!' "$work/shown.png" 2>/dev/null
}

# Differing pixels between the window and the scripted host's shot.
differing() {
  /usr/bin/compare -metric AE "$work/expected.png" "$work/shown.png" null: 2>&1 | cut -d' ' -f1
}

running() { [ ! -s "$work/program.exit" ]; }

# Poll for the title: 50 ms steps, 20 s at most (start-up decodes the sprite pictures).
matched=no
tries=0
while [ $tries -lt 400 ]; do
  running || fail "the program ended before showing the title: $(cat "$work/program.out")"
  if grab && [ "$(differing)" = "0" ]; then
    matched=yes
    break
  fi
  tries=$((tries + 1))
  sleep 0.05
done
if [ $matched != yes ]; then
  cp "$work/expected.png" "${TMPDIR:-/tmp}/quill-e2e-expected.png" 2>/dev/null
  cp "$work/shown.png" "${TMPDIR:-/tmp}/quill-e2e-shown.png" 2>/dev/null
  fail "the window never showed the title ($(differing) pixels differ; see ${TMPDIR:-/tmp}/quill-e2e-*.png)"
fi
echo "title.sh: the title matches the scripted host's shot"

# Keys go to the window under the pointer, with xdotool's default delay between them.
xdotool mousemove --window "$window" 20 20 >/dev/null 2>&1
xdotool windowfocus "$window" >/dev/null 2>&1

wait_for_exit() {
  # up to $1 tenths of a second
  n=0
  while [ $n -lt "$1" ] && running; do
    sleep 0.1
    n=$((n + 1))
  done
  ! running
}

# The title's key leads to the main menu (or, before it existed, straight to the end);
# Escape is ignored in the menu, whose last item (Up from the first) quits.
xdotool key Escape
if wait_for_exit 20; then
  echo "title.sh: the title's key ended the program"
else
  echo "title.sh: quitting from the main menu"
  xdotool key Up
  sleep 0.3
  xdotool key Return
  wait_for_exit 100 || fail "the program did not end after Up and Enter in the menu"
fi
wait
code=$(cat "$work/program.exit")
program_pid=""
[ $code -eq 0 ] || fail "the program ended with code $code: $(cat "$work/program.out")"
echo "title.sh: the program ended with code 0"
