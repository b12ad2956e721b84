#!/bin/sh
# End to end: the real program in an X server shows the title picture pixel for pixel as
# the scripted host does, also when the window is resized, and a key (then Up and Enter,
# the menu's quit item) ends it with exit code 0.
#   sh tests/e2e/title.sh BUILD_DIR
# It starts its own X server (xvfb-run) and runs itself inside it.
set -u
me=title.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

take_title_shot
start_program
wait_for_picture "$work/title.png"
echo "$me: the title matches the scripted host's shot"

# Resized, the window shows the same picture at 4:3 with bars beside or above it.
# (Both sizes fit the 1280 x 1024 screen: a grab is clipped to it.)
for size in "1200 700" "960 900"; do
  # shellcheck disable=SC2086 # size is the width and the height, split on purpose
  xdotool windowsize "$window" $size
  wait_for_picture "$work/title.png"
done
echo "$me: resized, the window still shows the title"

# The title's key leads to the main menu (or, before it existed, straight to the end);
# Escape is ignored in the menu, whose last item (Up from the first) quits.
xdotool key Escape
if wait_for_exit 20; then
  echo "$me: the title's key ended the program"
else
  echo "$me: quitting from the main menu"
  xdotool key Up
  sleep 0.3
  xdotool key Return
  wait_for_exit 100 || fail "the program did not end after Up and Enter in the menu"
fi
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the program ended with code $code: $(cat "$work/program.out")"
echo "$me: the program ended with code 0"
