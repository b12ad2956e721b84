#!/bin/sh
# End to end: closing the window ends the program as quitting from the menu does, with
# exit code 0: once on the title (the program waits for a key) and once in the main menu
# (it animates the pointer between pauses).
#   sh tests/e2e/close.sh BUILD_DIR
set -u
me=close.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

build_window_closer

take_title_shot

close_and_expect_zero() {
  "$work/close_window" "$window" || fail "could not send the close request"
  wait_for_exit 50 || fail "the program kept running after its window was closed ($1)"
  code=$(exit_code)
  [ "$code" -eq 0 ] ||
    fail "closing the window ($1) ended with code $code: $(cat "$work/program.out")"
  echo "$me: closing the window ($1) ended the program with code 0"
}

start_program
wait_for_picture "$work/title.png"
close_and_expect_zero "on the title"

start_program
wait_for_picture "$work/title.png"
xdotool key Escape
sleep 1
running || fail "the title's key ended the program: there is no menu to close in"
close_and_expect_zero "in the main menu"
