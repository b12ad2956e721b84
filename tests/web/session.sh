#!/bin/sh
# End to end: the web page in headless Chromium, held picture for picture against the
# scripted host playing the same keys (build/replay, the same start clock). Title, menu,
# two players with names; a pair captured; F5 saves in a turn (and does not reload the
# page); the page reloaded; the saved game, kept in the browser's storage, resumed from the
# menu, the options (F3) and a help page (F1) looked at, the game won by five in a row (its
# last stone placed by a click), the records of games stored too; quit. The page reloaded
# once more and closed in a turn asks nothing. The sound the page played must hold the
# placing clicks and the victory siren at their frequencies and lengths.
#   sh tests/web/session.sh BUILD_DIR
set -u
me=session.sh
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/page_harness.sh
. "$here/lib/page_harness.sh"
# shellcheck source=../e2e/lib/board_steering.sh
. "$here/../e2e/lib/board_steering.sh"

start_clock=09:41:07
# A function key in a turn is read from the roster stone's blink, one code a blink (275 ms),
# and it has two codes: its question shows up to 550 ms after it arrives.
roster_key_wait="wait 1000"

# The first mover's and the other player's stones ($1: 0 the first mover, 1 the other) for
# the game's $2-th round from 0, after the capture: the first mover's five down column 3,
# the other's stones four apart along row 18.
second_part() {
  case "$1" in
    0) echo "3 $((2 + $2))" ;;
    1) echo "$((3 + 4 * $2)) 18" ;;
  esac
}

# ---------------------------------------------------------------- the first load
say "clock $start_clock"
start_program "$start_clock"
expect title
press Esc
say "wait 600"
expect menu
press Enter # new game: the game picture, then the player count
say "wait 2500"
expect player_count
press '"2"'
say "wait 500"
expect first_name
press '"AN"' Enter
say "wait 300"
press '"BO"'
say "wait 300"
expect names_typed
start_game_with Enter
expect game_start
# The first mover at 10, the other at 11 and 12 across row 10; the first mover's stone at
# 13 takes the pair.
place_at "10 10"
place_at "11 10"
place_at "10 5"
place_at "12 10"
place_at "13 10"
unstone "11 10"
unstone "12 10"
pair_crop=31x7+357+88
[ "$(differing "$shots/game_start.png[$pair_crop]" "$shots/placed_5.png[$pair_crop]")" = "0" ] ||
  fail "the pair at 11 and 12 across row 10 was not taken off the board"
echo "$me: the pair was captured"
drive navigations
loads=$answer
press F5 # save, in the other player's turn: the question, and no reload
say "$roster_key_wait"
expect save_question
drive navigations
[ "$answer" = "$loads" ] || fail "F5 reloaded the page"
press '"y"'
say "wait 1000"
expect saved
drive sound "$work/first_load.raw"
replay_now
cp "$work/scripted/gamesave.001" "$work/scripted.save" ||
  fail "the scripted host saved no game: $(cat "$work/replay.out")"

# ---------------------------------------------------------------- reloaded
drive reload
script_words=""
scripted_save=$work/scripted.save
say "clock $start_clock"
expect title_again
drive file /game/gamesave.001 "$work/page.save"
[ "$answer" = ok ] || fail "the saved game was not kept in the browser's storage"
cmp -s "$work/page.save" "$work/scripted.save" ||
  fail "the page and the scripted host saved different games"
echo "$me: the reloaded page has the scripted host's gamesave.001"
press Esc
say "wait 600"
expect menu_again
press Down Enter # resume
say "wait 3000"
expect resumed
# The other player moves first after the save. After the first stone the options (F3) and
# a help page (F1), keys the browser would take for itself.
for round in 0 1 2 3 4; do
  place_at "$(second_part 1 "$round")"
  if [ "$round" -eq 0 ]; then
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
  fi
  [ "$round" -lt 4 ] || break
  place_at "$(second_part 0 "$round")"
done
# The last stone of the five by a click on its point: the cursor walks there and places it.
# shellcheck disable=SC2046 # the column and the row
set -- $(second_part 0 4)
click_x=$((181 + 16 * $1 + 7))
click_y=$((8 + 8 * $2 + 3))
# The walk takes a blink a step: up to some seconds before the five shows.
say "click $click_x $click_y wait 6000"
drive click "$click_x" "$click_y"
say "wait 4000"
expect_blink won # the five down, the panel, the siren over, the winner's stone blinking
sleep 1 # the sound is recorded as it plays
drive sound "$work/second_load.raw"
drive file /game/games.txt "$work/page_games.txt"
[ "$answer" = ok ] || fail "the page wrote no games.txt"
drive file /store/games.txt "$work/stored_games.txt"
[ "$answer" = ok ] || fail "games.txt was not kept in the browser's storage"
cmp -s "$work/page_games.txt" "$work/stored_games.txt" ||
  fail "the browser's storage holds another games.txt than the game wrote"
echo "$me: games.txt is kept in the browser's storage"
press Esc
say "wait 500"
expect after_game
press F7 # nothing unsaved: the game ends at once
say "wait 1500"
expect menu_at_last
press Up Enter
wait_for_exit 100 || fail "the program did not end after quitting from the menu"
[ "$(exit_code)" = 0 ] || fail "quitting ended the program with code $(exit_code)"
echo "$me: quitting from the menu ended the program with code 0"

# ---------------------------------------------------------------- closed in a turn
drive reload
script_words=""
scripted_save=""
say "clock $start_clock"
expect title_last
press Esc
say "wait 600"
expect menu_last
press Enter
say "wait 2500"
expect player_count_last
press '"2"'
say "wait 500"
press '"AN"' Enter
say "wait 300"
press '"BO"' Enter
sleep 2
drive key ArrowRight
sleep 0.5
drive close
[ "$answer" = 0 ] || fail "closing the page in a turn asked $answer questions"
echo "$me: the page closed in a turn without a question"

# ---------------------------------------------------------------- the sound
measure_stretches "$work/first_load.raw" "$work/first.txt"
measure_stretches "$work/second_load.raw" "$work/second.txt"
echo "$me: the sounding stretches (first sample, samples, mean Hz, lowest and highest Hz):"
sed 's/^/  first load: /' "$work/first.txt"
sed 's/^/  second load: /' "$work/second.txt"
# Placing clicks: 20 ms (and the 70..74-sample ramp down) at 200 Hz. Five stones before the
# save, ten after it.
count_clicks() {
  awk '$2 >= 960 + 70 && $2 <= 960 + 74 && $4 > 199.5 && $4 < 200.5 { n++ }
    END { print n + 0 }' "$1"
}
[ "$(count_clicks "$work/first.txt")" -eq 5 ] ||
  fail "expected 5 placing clicks of 20 ms at 200 Hz before the save, found $(count_clicks "$work/first.txt")"
[ "$(count_clicks "$work/second.txt")" -eq 10 ] ||
  fail "expected 10 placing clicks of 20 ms at 200 Hz after it, found $(count_clicks "$work/second.txt")"
# The siren: 1400 ms of sweeps between 201 and 899 Hz (up to 100 ms more where a present
# stalls its first steps).
siren=$(awk '$2 >= 67200 + 70 && $2 <= 67200 + 4800 && $4 > 195 && $4 < 207 && $5 > 880 &&
  $5 < 910 { n++ } END { print n + 0 }' "$work/second.txt")
[ "$siren" -eq 1 ] || fail "no victory siren of 1400 ms sweeping 201..899 Hz"
echo "$me: the page played 15 placing clicks and the siren as the game asked"
