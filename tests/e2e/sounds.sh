#!/bin/sh
# End to end: the speaker through SDL's disk audio driver. In the main menu a cursor key
# plays the cursor chirp (100 steps of 1 ms, the last 11 audible) and the resume item,
# without a saved game, the refusal buzz (40 Hz for 300 ms). The recording must hold them
# to the sample: 1 ms of game time is 48 samples, and starting and stopping ramp over
# 72 samples.
#   sh tests/e2e/sounds.sh BUILD_DIR
set -u
me=sounds.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

take_title_shot
start_program
wait_for_picture "$work/title.png"

# Pauses between keys: the notice takes one key, and a second key already typed would
# replace it.
xdotool key Escape # the title gives way to the menu
sleep 1
xdotool key Down # chirp; the resume item
sleep 0.7
xdotool key Return # the no-saved-game notice with its buzz
sleep 1.2
xdotool key Escape # the notice closes; the menu starts again at its first item
sleep 0.7
xdotool key Up # chirp; the quit item
sleep 0.7
xdotool key Return
wait_for_exit 100 || fail "the program did not end after quitting from the menu"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the program ended with code $code: $(cat "$work/program.out")"
[ -s "$work/audio.raw" ] || fail "no sound was recorded"

# Sounding stretches (split at 1 ms of silence): where they start, how many samples they
# last, and their frequency from the rising zero crossings over whole periods.
od -An -v -t f4 -w4 "$work/audio.raw" | awk '
  function close_stretch() {
    hz = crossings > 1 ? (crossings - 1) * 48000 / (last_cross - first_cross) : 0
    printf "%d %d %.4f\n", start, last - start + 1, hz
  }
  {
    v = $1 + 0
    if (v != 0) {
      if (start < 0 || n - last > 48) {
        if (start >= 0) close_stretch()
        start = n; crossings = 0
      }
      last = n
    }
    if (prev < 0 && v >= 0 && start >= 0 && n - last <= 48) {
      at = (n - 1) + prev / (prev - v)
      if (crossings == 0) first_cross = at
      last_cross = at; crossings++
    }
    prev = v; n++
  }
  BEGIN { start = -1; last = -1; prev = 0; n = 0 }
  END { if (start >= 0) close_stretch() }' >"$work/stretches.txt"
echo "$me: sounding stretches (first sample, samples, Hz):"
sed 's/^/  /' "$work/stretches.txt"

# The buzz: 300 ms of 40.0006 Hz (the timer's divisor 29829) and the ramp down.
buzz=$(awk '$3 > 39.99 && $3 < 40.01 && $2 >= 14400 + 70 && $2 <= 14400 + 74' \
  "$work/stretches.txt" | wc -l)
[ "$buzz" -eq 1 ] || fail "no 300 ms buzz at 40 Hz among the sounds"
# Each chirp: from its first sound to the end of its 11 audible low steps, 100 ms and the
# ramp; those steps alone last 11 ms and the ramp.
chirps=$(awk '
  $2 >= 528 + 70 && $2 <= 528 + 74 && previous != "" && $1 + $2 - previous >= 4800 + 70 &&
      $1 + $2 - previous <= 4800 + 74 { found++ }
  { previous = $1 }
  END { print found + 0 }' "$work/stretches.txt")
[ "$chirps" -eq 2 ] || fail "expected two cursor chirps of 100 ms, found $chirps"
echo "$me: the buzz and both chirps last as long as the game asked, to the sample"
