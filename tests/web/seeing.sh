#!/bin/sh
# End to end: the page at a 1280 x 960 viewport shows what the window shows at that size,
# pixel for pixel: the canvas held against the scripted host's `shot --as-seen=1280x960`
# of the same moment (the page scaled sharply, the newest stones marked, the turn's
# roster row framed, the players' numbers on their stones), at the game's start and after
# stones are placed (and after the viewport is resized: at 1100 x 750, borders at the
# sides, where a click places a stone; at 600 x 400, drawn at 640 x 480 and shrunk). F11 switches the numbers on and the options screen take-backs; the
# settings file is kept in the browser's storage with both, and the page reloaded shows the
# numbers in a new game at once. F12 downloads the canvas as a PNG; Pause mutes
# the sound and lets it sound again. Opened
# with `classic` in its address, the page shows the page alone (no layer), and that run
# leaves the stored settings as they were.
#   sh tests/web/seeing.sh BUILD_DIR
set -u
me=seeing.sh
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/page_harness.sh
. "$here/lib/page_harness.sh"
# shellcheck source=../e2e/lib/board_steering.sh
. "$here/../e2e/lib/board_steering.sh"

start_clock=10:12:45
seen_size=1280x960

# The canvas, as the page shows it, until it is the scripted host's window as seen at this
# moment of the script (20 s at most: the page may be a blink behind).
expect_seen() {
  rm -f "$shots/$1_seen.png"
  say "shot --as-seen=$seen_size $shots/$1_seen.png"
  replay_now
  [ -f "$shots/$1_seen.png" ] ||
    fail "the replay tool took no shot $1_seen: $(cat "$work/replay.out")"
  tries=0
  while [ $tries -lt 400 ]; do
    running || fail "the program ended early"
    drive view "$work/view.png"
    if [ "$answer" = ok ] && [ "$(differing "$shots/$1_seen.png" "$work/view.png")" = "0" ]; then
      echo "$me: the canvas is the window as seen at $1"
      return 0
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
  cp "$shots/$1_seen.png" "${TMPDIR:-/tmp}/quill-web-expected.png" 2>/dev/null
  cp "$work/view.png" "${TMPDIR:-/tmp}/quill-web-shown.png" 2>/dev/null
  fail "the canvas never showed $1_seen ($(differing "$shots/$1_seen.png" "$work/view.png")" \
    "pixels differ; see ${TMPDIR:-/tmp}/quill-web-*.png)"
}

# From the title to a new game of AN and BO, in both hosts.
new_game() {
  say "clock $start_clock"
  expect "title$1"
  press Esc
  say "wait 600"
  expect "menu$1"
  press Enter
  say "wait 2500"
  expect "player_count$1"
  press '"2"'
  say "wait 500"
  press '"AN"' Enter
  say "wait 300"
  press '"BO"'
  say "wait 300"
  start_game_with Enter
  expect "game_start$1"
}

# ---------------------------------------------------------------- the first load
start_program "$start_clock"
drive view "$work/view.png"
new_game ""
drive key F11 # the host's key: the scripted host never sees it
expect_seen game_start
# Pause mutes the page: the first stone's click is silent, the second's sounds again.
drive sound "$work/before_mute.raw"
drive key Pause
place_at "10 10"
expect_seen first_stone
sleep 0.5 # the sound is recorded as it plays
drive sound "$work/muted.raw"
drive key Pause
place_at "11 10"
sleep 0.5
drive sound "$work/unmuted.raw"
measure_stretches "$work/muted.raw" "$work/muted.txt"
measure_stretches "$work/unmuted.raw" "$work/unmuted.txt"
[ ! -s "$work/muted.txt" ] || fail "the muted page sounded: $(cat "$work/muted.txt")"
awk '$4 > 199.5 && $4 < 200.5 { n++ } END { exit n == 1 ? 0 : 1 }' "$work/unmuted.txt" ||
  fail "the page sounded no one placing click after Pause again: $(cat "$work/unmuted.txt")"
echo "$me: Pause muted the page's placing click and let the next one sound"
place_at "12 12"
expect_seen three_stones
# The roster stone blinks: a screenshot shows the moment's half of the blink.
tries=0
until drive screenshot "$work/screenshot.png" &&
  [ "$(differing "$shots/three_stones_seen.png" "$work/screenshot.png")" = "0" ]; do
  case "$answer" in
    screenshot-*.png) ;;
    *) fail "F12 downloaded $answer, not a screenshot-DATE-TIME.png" ;;
  esac
  tries=$((tries + 1))
  [ $tries -lt 20 ] || fail "no screenshot F12 downloaded is the canvas as seen"
done
echo "$me: F12 downloaded the canvas as seen, $answer"
# The viewport made smaller and wider: the picture is drawn afresh for it, with black borders
# at the sides.
drive viewport 1100 750
seen_size=1100x750
expect_seen three_stones_1100x750
# A stone placed by a click at this size: the cursor walks to the point clicked.
click_x=$((181 + 16 * 15 + 7))
click_y=$((8 + 8 * 15 + 3))
say "click $click_x $click_y wait 6000"
drive click "$click_x" "$click_y"
say "wait 4000"
stones="$stones,15 15"
expect_seen clicked_1100x750
# Smaller than the window can be: drawn at the smallest window's size, shrunk by the browser.
drive viewport 600 400
seen_size=640x480
expect_seen three_stones_640x480
drive viewport 1280 960
seen_size=1280x960
expect_seen three_stones_again
# Take-backs switched on in the options (F3): the options as closed are kept too.
press F3
say "wait 1500"
expect options
press Down
say "wait 500"
press Space
say "wait 500"
expect take_backs_on
press Esc
say "wait 1000"
expect back_from_options
drive file /store/settings "$work/settings"
[ "$answer" = ok ] || fail "the settings were not kept in the browser's storage"
grep -qx 'numbers = on' "$work/settings" || fail "the stored settings do not have the numbers on"
grep -qx 'take_back = on' "$work/settings" ||
  fail "the stored settings do not have the options as closed (take-backs on)"
echo "$me: the browser's storage keeps the settings: numbers on, take-backs on"

# ---------------------------------------------------------------- reloaded
drive reload
script_words=""
stones=""
peeked_after=none
new_game _again
place_at "10 10"
expect_seen first_stone_again
echo "$me: the numbers stayed on after the reload"

# ---------------------------------------------------------------- classic, this run only
drive open "${page_url}?classic&clock=$start_clock"
script_words=""
stones=""
peeked_after=none
new_game _classic
place_at "10 10"
rm -f "$shots/classic_seen.png"
say "shot --as-seen=$seen_size $shots/classic_seen.png"
replay_now
drive view "$work/view.png"
[ "$answer" = ok ] || fail "the classic page has no canvas"
[ "$(differing "$shots/classic_seen.png" "$work/view.png")" != "0" ] ||
  fail "the classic page shows the window as seen, not the page alone"
drive key F11 # no numbers to switch in classic
sleep 0.5
drive file /store/settings "$work/settings_after"
cmp -s "$work/settings" "$work/settings_after" || fail "the classic run changed the stored settings"
echo "$me: the classic page shows the page alone and leaves the settings alone"
