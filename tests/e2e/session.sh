#!/bin/sh
# End to end: one whole session through the real SDL window, held picture for picture
# against the scripted host playing the same session (build/replay, the same start clock).
# Title, menu, three players with names; a game won by five in a row; a second game with
# F2, saved with F5 and left with F7; quit. Started again: the saved game resumed, a pair
# captured, the options (F3), a help page (F1), leave and quit. Both hosts save the same
# gamesave.001, byte for byte. The first run's sound (SDL's disk driver) must hold the
# placing clicks, the question chirps and the victory siren at their frequencies and
# lengths. Then the window closed in the middle of a turn ends the program with code 0 and
# the terminal put back, and a second instance started at once reaches the title.
#   sh tests/e2e/session.sh BUILD_DIR
set -u
me=session.sh
lib=$(cd "$(dirname "$0")/lib" && pwd)
# shellcheck source=lib/x_harness.sh
. "$lib/x_harness.sh"
# shellcheck source=lib/board_steering.sh
. "$lib/board_steering.sh"

for tool in script cc; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
start_clock=09:41:07
export QUILL_START_CLOCK=$start_clock
# A function key in a turn is read from the roster stone's blink, one code a blink (275 ms),
# and it has two codes: its question shows up to 550 ms after it arrives.
roster_key_wait="wait 1000"

# A point for the mover that is $1 places after the game's first player, from 0: the
# players take their places by their turn in the game, whoever drew the first turn.
# Game one: the first mover's five across row 10; the others' stones four apart.
game_one() {
  case "$1" in
    0) echo "$((5 + $2)) 10" ;;
    1) echo "$((3 + 4 * $2)) 3" ;;
    2) echo "$((3 + 4 * $2)) 18" ;;
  esac
}

# Up, Enter in the main menu quits: both hosts must end with code 0 there ($1 names the run).
quit_both_hosts() {
  press Up Enter
  wait_for_exit 100 || fail "the program did not end after quitting from the menu"
  code=$(exit_code)
  [ "$code" -eq 0 ] || fail "the $1 run ended with code $code: $(cat "$work/program.out")"
  replay_now
  [ "$(cat "$work/replay.code")" -eq 0 ] ||
    fail "the scripted $1 run did not end by quitting: $(cat "$work/replay.out")"
}

# ---------------------------------------------------------------- the first run
rm -f "$work/game/gamesave.001"
say "clock $start_clock"
start_program
expect title
press Esc
say "wait 600"
expect menu
press Enter # new game: the game picture, then the player count
say "wait 2500"
expect player_count
press '"3"'
say "wait 500"
expect first_name
press '"AN"' Enter
say "wait 300"
press '"BO"' Enter
say "wait 300"
press '"CY"'
say "wait 300"
expect names_typed
start_game_with Enter
expect game_one
for round in 0 1 2 3 4; do
  for mover in 0 1 2; do
    [ "$round" -lt 4 ] || [ "$mover" -eq 0 ] || break
    place_at "$(game_one "$mover" "$round")"
  done
done
say "wait 4000"
expect_blink won # the five across: the panel, the siren over, the winner's stone blinking
press Esc
say "wait 500"
expect after_game
press F2 # a new game?
say "wait 500"
expect new_game_question
press '"y"'
say "wait 500"
expect new_players_question
start_game_with '"n"' # the same players
expect game_two
stones=""
# Game two: the first mover's stone and the others' two beside it across row 10; the first
# mover will take them after the game is resumed.
for point in "10 10" "11 10" "12 10"; do
  place_at "$point"
done
press F5 # save, in the first mover's turn: the question
say "$roster_key_wait"
expect save_question
press '"y"'
say "wait 1000"
expect saved
press F7 # nothing unsaved: the game ends at once
say "wait 1500"
expect menu_after_save
quit_both_hosts first
cmp -s "$work/game/gamesave.001" "$work/scripted/gamesave.001" ||
  fail "the two hosts saved different games"
echo "$me: both hosts saved the same gamesave.001"
cp "$work/scripted/gamesave.001" "$work/first_run.save" || fail "cannot keep the saved game"
cp "$work/audio.raw" "$work/first_run.raw" || fail "no sound was recorded"

# ---------------------------------------------------------------- started again
script_words=""
scripted_save=$work/first_run.save
say "clock $start_clock"
start_program
expect title_again
press Esc
say "wait 600"
expect menu_again
press Down Enter # resume
say "wait 3000"
expect resumed
place_at "13 10" # the first mover takes the pair at 11 and 12
unstone "11 10"
unstone "12 10"
# The pair's points show the empty board again, as at the start of game two.
pair_crop=31x7+357+88
[ "$(/usr/bin/compare -metric AE "$shots/game_two.png[$pair_crop]" \
  "$shots/placed_17.png[$pair_crop]" null: 2>&1 | cut -d' ' -f1)" = "0" ] ||
  fail "the pair at 11 and 12 across row 10 was not taken off the board"
press F3
say "wait 1500"
expect options
press Esc
say "wait 1000"
expect back_from_options
press F1
say "wait 1500"
expect help_page
press Esc
say "wait 1000"
expect back_from_help
press F7 # unsaved moves: leave?
say "$roster_key_wait"
expect leave_question
press '"y"'
say "wait 1500"
expect menu_at_last
quit_both_hosts second
[ -f "$work/game/gamesave.001" ] || fail "leaving a resumed game took its saved game away"

# ---------------------------------------------------------------- the first run's sound
measure_stretches "$work/first_run.raw" "$work/stretches.txt"
echo "$me: the first run's sounding stretches (first sample, samples, mean Hz, lowest and" \
  "highest Hz):"
sed 's/^/  /' "$work/stretches.txt"
# Placing clicks: 20 ms (and the 70..74-sample ramp down) at 200 Hz, from the longest
# period (20 ms holds four periods and the ramp). 13 stones in game one, 3 in game two.
clicks=$(awk '$2 >= 960 + 70 && $2 <= 960 + 74 && $4 > 199.5 && $4 < 200.5 { n++ }
  END { print n + 0 }' "$work/stretches.txt")
[ "$clicks" -eq 16 ] || fail "expected 16 placing clicks of 20 ms at 200 Hz, found $clicks"
# Question chirps: the 75 steps below the Nyquist frequency, 18628 Hz falling to 202 Hz
# (a chirp starts as its panel is presented, and a stall there lets the game clock catch
# up: up to 50 ms more). The player count, the first name, new game, new players and
# save: five.
chirps=$(awk '$2 >= 3600 - 100 && $2 <= 3600 + 2400 && $3 > 5000 && $3 < 20000 { n++ }
  END { print n + 0 }' "$work/stretches.txt")
[ "$chirps" -eq 5 ] || fail "expected five question chirps of 75 audible ms, found $chirps"
# The siren: 1400 ms of sweeps between 201 and 899 Hz (a stall in its first steps, the
# panel's present, lets the game clock catch up: up to 100 ms more).
siren=$(awk '$2 >= 67200 + 70 && $2 <= 67200 + 4800 && $4 > 195 && $4 < 207 && $5 > 880 &&
  $5 < 910 { n++ } END { print n + 0 }' "$work/stretches.txt")
[ "$siren" -eq 1 ] || fail "no victory siren of 1400 ms sweeping 201..899 Hz"
echo "$me: 16 placing clicks, five question chirps and the siren as the game asked"

# ---------------------------------------------------------------- closing in a turn
build_window_closer

start_on_pty "$work/game" ./quillenbrascott
wait_for_picture "$shots/title_again.png"
xdotool key Escape
wait_for_picture "$shots/menu_again.png"
xdotool key Down Return
wait_for_picture "$shots/resumed.png"
xdotool key Right
find_cursor "$shots/resumed.png" "" >/dev/null || fail "no cursor on the board"
"$work/close_window" "$window" || fail "could not send the close request"
wait_for_exit 50 || fail "the program kept running after its window was closed in a turn"
code=$(exit_code)
[ "$code" -eq 0 ] ||
  fail "closing the window in a turn ended with code $code: $(cat "$work/program.out")"
expect_terminal_restored "closing the window in a turn"
echo "$me: closing the window in a turn: code 0, the terminal put back"

start_program
wait_for_picture "$shots/title_again.png"
echo "$me: a second instance started at once reaches the title"
"$work/close_window" "$window" || fail "could not send the close request"
wait_for_exit 50 || fail "the second instance kept running after its window was closed"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the second instance ended with code $code: $(cat "$work/program.out")"
