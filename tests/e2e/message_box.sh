#!/bin/sh
# End to end: started with no terminal (as from a desktop menu), a start-up that fails
# shows its message in a message box as well, and the program ends with code 1 once the
# box is closed.
#   sh tests/e2e/message_box.sh BUILD_DIR
set -u
me=message_box.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

rm -f "$work/game/$(printf '\342\224\200%.0s' 1 2 3 4 5 6 7 8).031"
start_program  # standard input, output and error are no terminal

box=""
n=0
while [ -z "$box" ] && [ $n -lt 100 ]; do
  # xdotool does not list the message box's window; the window tree does.
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"Quillenbrascott"/ { print $1; exit }')
  [ -n "$box" ] || { sleep 0.1; n=$((n + 1)); }
done
[ -n "$box" ] || fail "no message box appeared: $(cat "$work/program.out")"
running || fail "the program ended without waiting for the message box to close"
grep -q "Some of the Quillenbrascott files cannot be found" "$work/program.out" ||
  fail "the console did not get the message too: $(cat "$work/program.out")"
echo "$me: the message box is window $box"

xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key --window "$box" Return
wait_for_exit 50 || fail "the program kept running after the message box was answered"
code=$(exit_code)
[ "$code" -eq 1 ] || fail "the failed start ended with code $code"
echo "$me: closing the box ended the program with code 1"
