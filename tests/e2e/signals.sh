#!/bin/sh
# End to end: every way out puts the terminal back. The program runs on a pseudo-terminal
# (script(1) records what it writes there), started through a symbolic link to the
# launcher from another directory. SIGTERM, SIGHUP and SIGQUIT on the title, in the main
# menu and in a turn end it with the signal's own status; a lost display (the X server
# killed, the window destroyed by another client) with exit code 1 and one line on
# standard error. Each time, after the cursor was hidden and the colours set, the last
# cursor sequence shows it and the last colour sequence resets the colours.
#   sh tests/e2e/signals.sh BUILD_DIR
set -u
me=signals.sh
. "$(dirname "$0")/lib/x_harness.sh"

for tool in script env cc Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
# SIGQUIT's default action dumps core; none is wanted here (dash and bash know -c).
# shellcheck disable=SC3045
ulimit -c 0

# The launcher through a link, from a directory where none of the game's files are.
mkdir "$work/links" "$work/elsewhere" || fail "cannot make the link directory"
ln -s ../game/quillenbrascott "$work/links/quill" || fail "cannot link the launcher"

# What another client does to the window when it destroys it.
cat >"$work/destroy_window.c" <<'SOURCE'
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  XDestroyWindow(display, (Window)strtoul(argv[1], NULL, 0));
  XCloseDisplay(display);
  return 0;
}
SOURCE
cc -o "$work/destroy_window" "$work/destroy_window.c" -lX11 2>"$work/cc.out" ||
  fail "cannot build the window destroyer: $(cat "$work/cc.out")"

take_title_shot

# Brings the program started on the pty to a place: title, menu or turn.
go_to() {
  wait_for_picture "$work/title.png"
  [ "$1" = title ] && return 0
  xdotool key Escape # the title gives way to the menu
  sleep 1
  [ "$1" = menu ] && return 0
  xdotool key Return # new game
  sleep 0.7
  xdotool type --delay 150 2
  sleep 0.5
  xdotool type --delay 150 AB
  xdotool key Return
  sleep 0.5
  xdotool type --delay 150 CD
  xdotool key Return
  sleep 1
  xdotool key Right # the first player's stone starts on the board
  sleep 0.7
  running || fail "the program ended on its way into a turn: $(cat "$work/program.out")"
  if ! grab "$work/turn.png" || [ "$(differing "$work/title.png" "$work/turn.png")" = "0" ]; then
    fail "the window still shows the title where a turn should be"
  fi
}

for place in title menu turn; do
  for case in TERM:15 HUP:1 QUIT:3; do
    signal=${case%:*}
    start_on_pty "$work/elsewhere" "$work/links/quill"
    go_to "$place"
    kill -s "$signal" "$program_pid"
    wait_for_exit 50 || fail "SIG$signal ($place) did not end the program"
    code=$(exit_code)
    expected=$((128 + ${case#*:}))
    [ "$code" -eq "$expected" ] ||
      fail "SIG$signal ($place) ended with status $code, not $expected: $(cat "$work/program.out")"
    expect_terminal_restored "SIG$signal ($place)"
    echo "$me: SIG$signal $place: status $code, the terminal put back"
  done
done

expect_display_lost() {
  wait_for_exit 50 || fail "the program kept running after $1"
  code=$(exit_code)
  [ "$code" -eq 1 ] || fail "$1: exit status $code, not 1: $(cat "$work/program.out")"
  lines=$(wc -l <"$work/program.out")
  if [ "$lines" -ne 1 ] || ! grep -q '^quillenbrascott: the display was lost' "$work/program.out"; then
    fail "$1: standard error is not one line on the lost display: $(cat "$work/program.out")"
  fi
  expect_terminal_restored "$1"
  echo "$me: $1: status 1, $(cat "$work/program.out"), the terminal put back"
}

start_on_pty "$work/elsewhere" "$work/links/quill"
go_to menu
"$work/destroy_window" "$window" || fail "could not destroy the window"
expect_display_lost "the window destroyed"

# An X server of its own, to be killed.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
  >"$work/xvfb.out" 2>&1 &
xvfb_pid=$!
n=0
while [ ! -s "$work/display" ]; do
  [ $n -lt 500 ] || fail "the second X server did not start: $(cat "$work/xvfb.out")"
  n=$((n + 1))
  sleep 0.01
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
start_on_pty "$work/elsewhere" "$work/links/quill"
go_to menu
kill "$xvfb_pid"
expect_display_lost "the X server killed"
