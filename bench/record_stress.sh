#!/bin/sh
# The record of games under stress, a hundred times each (ctest runs a few rounds):
#   two programs (build/replay --keep-record) ending games at the same moment: no record
#       lost, games.txt and games.sgf read whole (25 repeats of the 4-round test);
#   a child appending long records killed with SIGKILL at a random moment: every earlier
#       record intact, at most the torn one skipped (20 repeats of the 5-round test).
# Exits non-zero when a round fails. Run from anywhere after a build:
#   sh bench/record_stress.sh [BUILD_DIR]  (build)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
failed=0

# repeat BINARY TEST TIMES: the test TIMES times; prints how many passed.
repeat() {
  status=0
  out="$("$build/tests/$1" --gtest_filter="$2" --gtest_repeat="$3" --gtest_brief=1)" || status=$?
  passed="$(echo "$out" | grep -c '^\[  PASSED  \]' || true)"
  echo "  $2: passed $passed of $3 repeats"
  if [ "$status" -ne 0 ]; then
    echo "$out" | grep -B 5 'Failure' | head -n 40
    failed=1
  fi
}

echo "two programs ending games at once, 100 rounds:"
repeat test_replay 'RecordAppends.TwoProgramsEndingGamesAtOnceLoseNoRecord' 25

echo "kill -9 during the appends, 100 rounds:"
repeat test_savegame 'FilesFixture.KilledWhileAppendingForReal' 20
echo "$out" | grep 'records kept' | awk -F'[:;] *| of ' '
  { kept += $2; torn += $4; rounds += $5 }
  END { printf "  records kept %d, torn by a kill %d, in %d rounds\n", kept, torn, rounds }'
exit "$failed"
