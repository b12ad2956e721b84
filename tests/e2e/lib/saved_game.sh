# shellcheck shell=sh
# Writes a hand-made gamesave.001 (sourced): the 6419-byte record, 16-bit little-endian
# words, laid out as src/savegame/saved_game_record.h gives it.
#   write_saved_game FILE TO_MOVE NAMES MOVES SOUND TAKE_BACK ALERT
# TO_MOVE: the player to move (1..); NAMES: the players' names, blank-separated, A..Z, at
# most 8 letters (their number is the player count); MOVES: the move log in play order,
# "PLAYER COLUMN ROW,..." with columns and rows from 0. The free list holds every other
# point in board order, so the log and the list cover the board once. No captures.
write_saved_game() {
  bytes=$(awk -v to_move="$2" -v names="$3" -v moves="$4" -v sound="$5" -v take_back="$6" \
    -v alert="$7" '
    function word(at, value) { b[at] = value % 256; b[at + 1] = int(value / 256) % 256 }
    BEGIN {
      for (i = 0; i < 6419; i++) b[i] = 0
      players = split(names, name, " ")
      moved = split(moves, move, ",")
      word(0, to_move - 1); word(2, moved); word(4, 616 - moved); word(6, players)
      for (k = 1; k <= players; k++) {
        at = 8 + 9 * (k - 1)
        b[at] = length(name[k])
        for (i = 1; i <= length(name[k]); i++)
          b[at + i] = index("ABCDEFGHIJKLMNOPQRSTUVWXYZ", substr(name[k], i, 1)) + 64
      }
      for (m = 1; m <= moved; m++) {
        split(move[m], p, " ")
        word(256 + 2 * (m - 1), 181 + 16 * p[2])
        word(1488 + 2 * (m - 1), 8 + 8 * p[3])
        word(2720 + 2 * (m - 1), p[1])
        taken[p[2] " " p[3]] = 1
      }
      f = 0
      for (r = 0; r < 22; r++)
        for (c = 0; c < 28; c++)
          if (!((c " " r) in taken)) {
            word(3952 + 2 * f, 181 + 16 * c)
            word(5184 + 2 * f, 8 + 8 * r)
            f++
          }
      b[6416] = sound; b[6417] = take_back; b[6418] = alert
      for (i = 0; i < 6419; i++) printf "\\0%03o", b[i]
    }') || return 1
  printf '%b' "$bytes" >"$1"
  [ "$(wc -c <"$1")" -eq 6419 ]
}
