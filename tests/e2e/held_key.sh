#!/bin/sh
# End to end: an arrow held down in the real window moves the cursor while it is held and
# stops it when let go; the Enter pressed straight after places the stone where the cursor
# stood, not behind a queue of the key's auto-repeats.
#   sh tests/e2e/held_key.sh BUILD_DIR
# It starts its own X server (xvfb-run) and runs itself inside it.
set -u
me=held_key.sh
lib=$(cd "$(dirname "$0")/lib" && pwd)
# shellcheck source=lib/x_harness.sh
. "$lib/x_harness.sh"
# shellcheck source=lib/board_steering.sh
. "$lib/board_steering.sh"
take_board_shots

# The one stone on the board in picture $1 as "COLUMN ROW" (nothing when the board is
# empty), and the window grabbed until one shows.
stone_at() { stone_between "$work/board.png" "$1" ""; }
find_stone() { find_cursor "$work/board.png" ""; }

# Columns moved rightwards from $1 to $2 (the cursor wraps round at the right edge).
columns_right() {
  echo $((($2 - $1 + 28) % 28))
}

start_program
wait_for_picture "$work/title.png"
xdotool key space
wait_for_picture "$work/menu.png"
xdotool key Return
sleep 0.5
xdotool key 2
sleep 0.5
xdotool type AN
xdotool key Return
sleep 0.5
xdotool type BO
xdotool key Return

# The roster phase: the names are in the list and the board is empty.
wait_for_empty_board
echo "$me: the board is waiting for the first player"

# An arrow starts the cursor at a random free point.
xdotool key Right
start=$(find_stone) || fail "no cursor on the board after Right"
# shellcheck disable=SC2086 # split into column and row on purpose
set -- $start
start_column=$1
start_row=$2
echo "$me: the cursor starts at column $start_column, row $start_row"

xdotool keydown Right
sleep 2
xdotool keyup Right
# The cursor as first seen after the release: it stood there or one point before.
seen=$(find_stone) || fail "no cursor on the board after the release"
xdotool key Return
# shellcheck disable=SC2086 # split into column and row on purpose
set -- $seen
seen_column=$1
[ "$2" -eq "$start_row" ] || fail "the cursor left its row: $start_row, then $2"
held=$(columns_right "$start_column" "$seen_column")
echo "$me: held for 2 s, the cursor moved $held points"
[ "$held" -ge 6 ] || fail "the held key moved the cursor only $held points"

# After Enter the next player's turn begins: the placed stone is the only one on the board,
# and it stays put (no queued repeats left to move a cursor).
sleep 0.5
placed=$(find_stone) || fail "no stone on the board after Enter"
sleep 0.5
grab "$work/later.png" || fail "cannot grab the window"
[ "$(stone_at "$work/later.png")" = "$placed" ] ||
  fail "something still moves on the board: $placed, then $(stone_at "$work/later.png")"
# shellcheck disable=SC2086 # split into column and row on purpose
set -- $placed
[ "$2" -eq "$start_row" ] || fail "the stone is not in the cursor's row: $start_row, then $2"
after=$(columns_right "$seen_column" "$1")
echo "$me: the stone lies $after points past where the cursor was seen after the release"
[ "$after" -le 1 ] || fail "the stone lies $after points past the released cursor"

running || fail "the program ended: $(cat "$work/program.out")"
# The harness ends the program on the way out.
