#!/bin/sh
# End to end: the mouse in the real window. Clicks go through the title, the menu's new
# game, the player count and the name panel's Enter; in the turn a click on a point places
# the stone there, in the window and in the record (games.txt), and a click on that stone
# again does nothing.
#   sh tests/e2e/mouse.sh BUILD_DIR
# It starts its own X server (xvfb-run) and runs itself inside it.
set -u
me=mouse.sh
lib=$(cd "$(dirname "$0")/lib" && pwd)
# shellcheck source=lib/x_harness.sh
. "$lib/x_harness.sh"
# shellcheck source=lib/board_steering.sh
. "$lib/board_steering.sh"
# The point clicked: column 10, row 5 (k6), and the middle of its stone on the page.
column=10
row=5
point_x=$((181 + 16 * column + 7))
point_y=$((8 + 8 * row + 3))

take_board_shots

# The board's one stone in the window (nothing while it is empty).
stone_shown() {
  grab "$work/shown.png" || return 1
  stone_between "$work/board.png" "$work/shown.png" ""
}

start_program
wait_for_picture "$work/title.png"
click_page 320 150 || fail "cannot click the title"
wait_for_picture "$work/menu.png"
# the menu's first item, then the player count panel's 2 and the name panel's Enter
click_page 300 56 || fail "cannot click the menu"
sleep 2
click_page $((267 + 183)) $((75 + 26))
sleep 0.5
xdotool type AN
click_page $((267 + 30)) $((64 + 52))
sleep 0.5
xdotool type BO
click_page $((267 + 30)) $((64 + 52))

wait_for_empty_board
echo "$me: the board is waiting for the first player"

click_page "$point_x" "$point_y" || fail "cannot click the board"
n=0
until [ "$(stone_shown)" = "$column $row" ]; do
  running || fail "the program ended early: $(cat "$work/program.out")"
  n=$((n + 1))
  [ $n -lt 100 ] || fail "no stone came to $column $row (the board shows: $(stone_shown))"
  sleep 0.05
done
echo "$me: the click placed the stone at $column $row"
# The next player's turn: a click on that stone does nothing; the board stays as it is.
click_page "$point_x" "$point_y"
sleep 1
[ "$(stone_shown)" = "$column $row" ] || fail "the click on the stone changed the board: $(stone_shown)"

# Leave the game (its question answered by a click on its Y) and quit from the menu.
xdotool key F7
sleep 0.5
click_page $((267 + 200)) $((75 + 13))
sleep 1
click_page 300 131
wait_for_exit 50 || fail "the program did not quit from the menu's last item"
[ "$(exit_code)" = 0 ] || fail "the program ended with code $(cat "$work/program.exit")"
[ -f games.txt ] || fail "no games.txt"
grep -q '^1\. [12]:k6$' games.txt || fail "the record does not hold the stone at k6: $(cat games.txt)"
echo "$me: games.txt holds the clicked stone"
