#!/bin/sh
# Writes the hand-made saved games some corpus games start from (run once, by hand, when
# one of them has to change; the corpus keeps the files it writes):
#   sh tests/corpus/make_saved_games.sh
set -eu
here=$(dirname "$0")
# shellcheck source=../e2e/lib/saved_game.sh
. "$here/../e2e/lib/saved_game.sh"

# Every point but the top left corner taken, in stripes two columns wide that shift by a
# row: no five and no pair for the last stone, so it fills the board.
full=$(awk 'BEGIN {
  sep = ""
  for (r = 0; r < 22; r++)
    for (c = 0; c < 28; c++) {
      if (r == 0 && c == 0) continue
      printf "%s%d %d %d", sep, 1 + (int(c / 2) + r) % 2, c, r
      sep = ","
    }
}')
write_saved_game "$here/full_board.save" 2 "ANN BO" "$full" 1 0 1

# Two computer seats a few stones into a game.
write_saved_game "$here/computers_resumed.save" 1 "COMPUTER ROBOT" \
  "1 10 10,2 11 11,1 11 10,2 12 12" 1 0 1
