#!/bin/sh
# fuzz/run.sh SECONDS: builds the fuzz targets with clang, ASan and UBSan in build-fuzz/,
# writes their seed corpora and fuzzes each target for SECONDS seconds in turn: the
# picture decoder, the saved-game loader, then the reader of the record of games. Exits
# non-zero when a fuzzer finds a crash, a hang or a wrong result (the input is left in
# build-fuzz/findings/). FUZZ_WORKERS=N runs N processes in parallel (default 1).
set -eu
seconds="${1:-60}"
workers="${FUZZ_WORKERS:-1}"
cd "$(dirname "$0")/.."
# Absolute: the saved-game fuzzer works in a directory of its own.
build="$(pwd)/build-fuzz"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILL_FUZZ=ON -DQUILL_SANITIZE=ON -DQUILL_TESTS=OFF -DQUILL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target show_picture_fuzz load_game_fuzz game_log_fuzz

findings="$build/findings"
mkdir -p "$findings"
parallel=""
if [ "$workers" -gt 1 ]; then parallel="-fork=$workers"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# fuzz NAME MAX_LEN: one target for SECONDS seconds on its seeds and its kept corpus.
fuzz() {
  target="$build/fuzz/$1_fuzz"
  seeds="$build/seeds/$1"
  corpus="$build/corpus/$1"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  "$target" -write_seeds="$seeds"
  # shellcheck disable=SC2086
  "$target" $parallel -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$2" -print_final_stats=1 -artifact_prefix="$findings/$1-" \
    "$corpus" "$seeds"
}

fuzz show_picture 140000
# A saved game is 6419 bytes; one more byte picks the game the load lands on.
fuzz load_game 6420
# A record of games is text of any length; a few records are enough to mix.
fuzz game_log 16384
