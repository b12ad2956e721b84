#!/bin/sh
# End to end: the sounds of a game as heard on a real machine, through SDL's disk audio
# driver. A hand-made saved game (alert on) is resumed from the menu: AL has an open three
# across and two stones below its end, so his next stone makes an open four across (four
# beeps at 1500 Hz) and an open three down (three at 1250 Hz); BO asks to save (a question
# chirp) and says no, then places a stone out of the way; AL's next stone makes five in a
# row (the victory siren). Every placement clicks at 200 Hz for 20 ms. The scripted host
# plays the same game alongside, and the real window must show its pictures. The recording
# is measured by zero crossings; each effect must have its frequency and its length.
#   sh tests/e2e/alert_audio.sh BUILD_DIR
set -u
me=alert_audio.sh
lib=$(cd "$(dirname "$0")/lib" && pwd)
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"
# shellcheck source=lib/board_steering.sh
. "$lib/board_steering.sh"
# shellcheck source=lib/saved_game.sh
. "$lib/saved_game.sh"

# AL (player 1) to move: his stones across row 10 at columns 5 to 7 and down column 8 at
# rows 11 and 12; BO's stones far from them. Sound on, take-back off, alert on.
write_saved_game "$work/alert.save" 1 "AL BO" \
  "1 5 10,2 2 2,1 6 10,2 10 2,1 7 10,2 20 2,1 8 11,2 2 20,1 8 12,2 25 20" 1 0 1 ||
  fail "cannot write the saved game"
cp "$work/alert.save" "$work/game/gamesave.001" || fail "cannot put the saved game in place"
scripted_save=$work/alert.save
stones="5 10,2 2,6 10,10 2,7 10,20 2,8 11,2 20,8 12,25 20"

start_program
expect title
press Esc
say "wait 600"
expect menu
press Down Enter # the resume item, with a cursor chirp
say "wait 3000"
expect resumed

place_at "8 10" # AL: the open four across and the open three down
press F5        # BO: the save question, with its chirp
say "wait 500"
expect save_question
press '"n"'
say "wait 500"
expect no_save
place_at "14 18" # BO, out of the way
place_at "9 10"  # AL: five in a row
say "wait 2000"
expect won # the siren is over; the winner's stone blinks in the end-of-game panel
press Esc  # the panel closes
say "wait 500"
expect after_game
press F7 # leave the finished game
say "wait 1500"
expect menu_again
press Up Enter # the quit item, with a cursor chirp
wait_for_exit 100 || fail "the program did not end after quitting from the menu"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the program ended with code $code: $(cat "$work/program.out")"
[ -s "$work/audio.raw" ] || fail "no sound was recorded"

measure_stretches "$work/audio.raw" "$work/stretches.txt"
echo "$me: sounding stretches (first sample, samples, mean Hz, lowest and highest Hz):"
sed 's/^/  /' "$work/stretches.txt"

# The placing click runs straight into the open four's first beep (nothing pauses between
# them): that stretch is split into the click (counted with the ramp it would have) and
# the beep. Tones: first sample, samples,
# Hz (a click's from its longest period: 20 ms holds only four and the ramp).
awk '$2 >= 7030 && $2 <= 7034 && $4 > 199.5 && $4 < 200.5 && $5 > 1490 {
       print $1, 960 + 71, $4; print $1 + 960, $2 - 960, 1500.83; next }
     $2 >= 960 + 70 && $2 <= 960 + 74 { print $1, $2, $4; next }
     { print $1, $2, $3 }' "$work/stretches.txt" >"$work/tones.txt"

# Tones of MS milliseconds (the ramp down adds 70 to 74 samples) at LOW..HIGH Hz.
count_of() {
  awk -v ms="$1" -v low="$2" -v high="$3" \
    '$2 >= ms * 48 + 70 && $2 <= ms * 48 + 74 && $3 > low && $3 < high { n++ }
     END { print n + 0 }' "$work/tones.txt"
}
# The longest run of 125 ms beeps at LOW..HIGH Hz each starting 175 ms after the one
# before (8400 samples; a sound that starts from silence is tied to the audio stream anew,
# at a 512-sample buffer, so it may come two buffers earlier or up to 50 ms later).
beep_run_of() {
  awk -v low="$1" -v high="$2" '
    $2 >= 6000 + 70 && $2 <= 6000 + 74 && $3 > low && $3 < high {
      gap = $1 - previous
      run = (previous >= 0 && gap >= 8400 - 1024 && gap <= 8400 + 2400) ? run + 1 : 1
      if (run > longest) longest = run
      previous = $1; next
    }
    { previous = -1; run = 0 }
    BEGIN { previous = -1 }
    END { print longest + 0 }' "$work/tones.txt"
}

clicks=$(count_of 20 199.5 200.5)
[ "$clicks" -eq 3 ] || fail "expected three placing clicks of 20 ms at 200 Hz, found $clicks"
fours=$(beep_run_of 1500.5 1501.2)
[ "$fours" -eq 4 ] || fail "expected four beeps of 125 ms at 1500 Hz, 50 ms apart, found $fours"
threes=$(beep_run_of 1250.4 1251.0)
[ "$threes" -eq 3 ] || fail "expected three beeps of 125 ms at 1250 Hz, 50 ms apart, found $threes"
# The open three's beeps follow the four after the 200 ms pause: from the last high beep's
# start, 125 ms of tone, 50 ms of silence and 200 ms more (give or take the realigning).
after_four=$(awk '$3 > 1500.5 && $3 < 1501.2 { last = $1 }
  $3 > 1250.4 && $3 < 1251.0 && !first { first = $1 } END { print first - last }' \
  "$work/tones.txt")
if [ "$after_four" -lt $((18000 - 1024)) ] || [ "$after_four" -gt $((18000 + 2400)) ]; then
  fail "the open three's beeps start $after_four samples after the last high beep, not 18000"
fi
# The question chirp: its 75 steps below the Nyquist frequency (18628 Hz falling to
# 202 Hz); the last 25 (54563 to 65339 Hz) are silent. It starts as its panel is presented,
# and a stall there lets the game clock catch up: up to 50 ms more.
chirp=$(awk '$2 >= 3600 - 100 && $2 <= 3600 + 2400 && $3 > 5000 && $3 < 20000 { n++ }
  END { print n + 0 }' "$work/tones.txt")
[ "$chirp" -eq 1 ] || fail "no question chirp of 75 audible ms among the sounds"
# The siren: 1400 ms of sweeps between 201 and 899 Hz; the game clock catches up with a
# stall in its first steps (the panel's present), so it may sound up to 100 ms longer.
siren=$(awk '$2 >= 67200 + 70 && $2 <= 67200 + 4800 && $4 > 195 && $4 < 207 && $5 > 880 &&
  $5 < 910 { n++ } END { print n + 0 }' "$work/stretches.txt")
[ "$siren" -eq 1 ] || fail "no victory siren of 1400 ms sweeping 201..899 Hz"
echo "$me: three clicks, four high beeps, three lower beeps, the question chirp and the siren"
