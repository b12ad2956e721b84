# shellcheck shell=sh
# Shared by the end-to-end scripts (sourced, not run): an X server of our own, the program
# in a temporary copy of the game directory, window grabs and keys.
# Before sourcing, set `me` to the script's name; the script's arguments are passed on:
#   . "$(dirname "$0")/lib/x_harness.sh" "$@"
# Afterwards: $build_dir, $work (temporary, removed at the end), the current directory is
# $work/game, and the functions below.

fail() {
  # shellcheck disable=SC2154 # me is set by the script that sources this file
  echo "$me: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside-x" ]; then
  [ $# -ge 1 ] || fail "usage: sh $me BUILD_DIR"
  build_dir=$(cd "$1" && pwd) || fail "no build directory $1"
  for tool in xvfb-run xdotool xwd od awk /usr/bin/convert /usr/bin/compare; do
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
# The player's settings and files stay in the work directory. The window shows the page
# alone (classic), as the comparisons with the scripted host's page want; a script that
# tests the additions writes its own settings.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/quillenbrascott" || fail "cannot make $XDG_CONFIG_HOME"
echo 'classic = on' >"$XDG_CONFIG_HOME/quillenbrascott/settings"
cd "$work/game" || fail "cannot enter $work/game"

# The scripted host's shot of the title, as $work/title.png (the run then ends for want of
# keys).
take_title_shot() {
  printf 'shot %s\n' "$work/title.png" >"$work/title.keys"
  "$build_dir/replay" "$work/title.keys" >"$work/replay.out" 2>&1
  [ -f "$work/title.png" ] || fail "the replay tool took no shot: $(cat "$work/replay.out")"
  rm -f "$work/game/gamesave.001"
  # A blank shot would match a blank window: the title has colours.
  colours=$(/usr/bin/convert "$work/title.png" -format '%k' info: 2>/dev/null)
  [ "${colours:-0}" -gt 1 ] || fail "the scripted host's title shot is blank"
}

# Starts the program on the X display (with the option in $program_option, if any), its
# sound going to $work/audio.raw (48 kHz mono 32-bit floats, at real-time pace). Its exit
# code lands in $work/program.exit: a finished child would stay visible to kill -0 until
# reaped.
start_program() {
  # Under LeakSanitizer: the system's D-Bus and X libraries keep some memory to the end.
  printf 'leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\n' >"$work/lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
  export SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=disk
  export SDL_DISKAUDIOFILE="$work/audio.raw"
  rm -f "$work/program.pid" "$work/program.exit"
  (
    ./quillenbrascott ${program_option:+"$program_option"} >"$work/program.out" 2>&1 &
    echo $! >"$work/program.pid"
    wait $!
    echo $? >"$work/program.exit"
  ) &
  while [ ! -s "$work/program.pid" ]; do sleep 0.01; done
  program_pid=$(cat "$work/program.pid")
}

running() { [ ! -s "$work/program.exit" ]; }

# Starts the program $2 from the directory $1 on a pseudo-terminal (script(1) records what
# it writes there, in $work/pty.log), its standard error in $work/program.out and the
# signals at their default actions (a background job of a script starts with SIGINT and
# SIGQUIT ignored, and the game keeps a signal it finds ignored). Its exit status lands in
# $work/program.exit.
start_on_pty() {
  rm -f "$work/program.pid" "$work/program.exit" "$work/pty.log" "$work/program.out"
  (
    cd "$1" || exit 1
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy env --default-signal=HUP,INT,QUIT,TERM \
      script -q -e -c "echo \$\$ >'$work/program.pid'; exec '$2' 2>'$work/program.out'" \
      "$work/pty.log" </dev/null >/dev/null 2>&1
    echo $? >"$work/program.exit"
  ) &
  n=0
  while [ ! -s "$work/program.pid" ]; do
    [ $n -lt 500 ] || fail "the program did not start on a pseudo-terminal"
    n=$((n + 1))
    sleep 0.01
  done
  program_pid=$(cat "$work/program.pid")
}

# The terminal as the program started by start_on_pty left it ($1 says when): after it
# hid the cursor and set colours, the last cursor sequence shows it and the last colour
# sequence is the reset.
expect_terminal_restored() {
  tr '\033' '~' <"$work/pty.log" | grep -ao '~\[[0-9;?]*[A-Za-z]' >"$work/sequences"
  grep -qx '~\[?25l' "$work/sequences" || fail "$1: the cursor was never hidden on the pty"
  last_cursor=$(grep '^~\[?25' "$work/sequences" | tail -n 1)
  last_colours=$(grep 'm$' "$work/sequences" | tail -n 1)
  [ "$last_cursor" = '~[?25h' ] || fail "$1: the cursor is left hidden ($last_cursor last)"
  [ "$last_colours" = '~[0m' ] || fail "$1: the colours are left at $last_colours"
}

# The 4:3 picture in a window $1 x $2 wide and high: sets w and h to the window's size,
# bw and bh to the picture's (centred in the window).
picture_box() {
  w=$1
  h=$2
  if [ $((w * 3)) -gt $((h * 4)) ]; then
    bw=$((h * 4 / 3))
    bh=$h
  else
    bw=$w
    bh=$((w * 3 / 4))
  fi
}

# Grabs the window (found anew each time: SDL may replace its first window) into $1,
# sampling the centre of each screen pixel of the 4:3 picture: 640 x 200.
grab() {
  window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  xwd -id "$window" -silent >"$work/frame.xwd" 2>/dev/null || return 1
  size=$(/usr/bin/convert "$work/frame.xwd" -format '%w %h' info: 2>/dev/null) || return 1
  # shellcheck disable=SC2086 # size is the width and the height, split on purpose
  set -- "$1" $size
  [ $# -eq 3 ] || return 1
  picture_box "$2" "$3"
  [ "$bw" -ge 640 ] && [ "$bh" -ge 200 ] || return 1
  /usr/bin/convert "$work/frame.xwd" -crop "${bw}x${bh}+$(((w - bw) / 2))+$(((h - bh) / 2))" \
    +repage -define sample:offset=50x50 -sample '640x200!' "$1" 2>/dev/null
}

# Clicks the left button on the window at page pixel ($1, $2) of the 640 x 200 page, at
# the middle of the window pixels that show it (the 4:3 picture centred in the window).
click_page() {
  window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  geometry=$(xdotool getwindowgeometry --shell "$window") || return 1
  picture_box "$(echo "$geometry" | sed -n 's/^WIDTH=//p')" \
    "$(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
  x=$(((w - bw) / 2 + (2 * $1 + 1) * bw / 1280))
  y=$(((h - bh) / 2 + (2 * $2 + 1) * bh / 400))
  xdotool mousemove --window "$window" "$x" "$y" click 1 >/dev/null 2>&1
}

# Differing pixels between two pictures.
differing() {
  /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Polls (50 ms steps, 20 s at most: start-up decodes the sprite pictures) until the window
# shows the picture $1; then keys go to the window. The window is read by grab, or by the
# function named in $grab_with.
wait_for_picture() {
  tries=0
  while [ $tries -lt 400 ]; do
    running || fail "the program ended early: $(cat "$work/program.out")"
    if "${grab_with:-grab}" "$work/shown.png" && [ "$(differing "$1" "$work/shown.png")" = "0" ]; then
      # Keys go to the window under the pointer (xdotool key at its default delay).
      xdotool mousemove --window "$window" 20 20 >/dev/null 2>&1
      xdotool windowfocus "$window" >/dev/null 2>&1
      return 0
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
  cp "$1" "${TMPDIR:-/tmp}/quill-e2e-expected.png" 2>/dev/null
  cp "$work/shown.png" "${TMPDIR:-/tmp}/quill-e2e-shown.png" 2>/dev/null
  fail "the window never showed $(basename "$1") ($(differing "$1" "$work/shown.png") pixels" \
    "differ; see ${TMPDIR:-/tmp}/quill-e2e-*.png)"
}

# Waits up to $1 tenths of a second for the program to end.
wait_for_exit() {
  n=0
  while [ $n -lt "$1" ] && running; do
    sleep 0.1
    n=$((n + 1))
  done
  ! running
}

# The program's exit code once it has ended.
exit_code() {
  wait
  program_pid=""
  cat "$work/program.exit"
}

# Builds $work/close_window WINDOW_ID, which does what a window's close button does: the
# window manager sends WM_DELETE_WINDOW. There is none under Xvfb, so a few lines of Xlib
# send it.
build_window_closer() {
  cat >"$work/close_window.c" <<'SOURCE'
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
SOURCE
  cc -o "$work/close_window" "$work/close_window.c" -lX11 2>"$work/cc.out" ||
    fail "cannot build the window closer: $(cat "$work/cc.out")"
}
