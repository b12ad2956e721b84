#!/bin/sh
# fuzz/run.sh SECONDS: builds the fuzz targets with clang, ASan and UBSan in build-fuzz/,
# writes the seed corpus and fuzzes the picture decoder for SECONDS seconds. Exits
# non-zero when the fuzzer finds a crash, a hang or a wrong page (the input is left in
# build-fuzz/findings/). FUZZ_WORKERS=N runs N processes in parallel (default 1).
set -eu
seconds="${1:-60}"
workers="${FUZZ_WORKERS:-1}"
cd "$(dirname "$0")/.."
build="build-fuzz"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILL_FUZZ=ON -DQUILL_SANITIZE=ON -DQUILL_TESTS=OFF -DQUILL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target show_picture_fuzz

target="$build/fuzz/show_picture_fuzz"
seeds="$build/seeds/show_picture"
corpus="$build/corpus/show_picture"
findings="$build/findings"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
"$target" -write_seeds="$seeds"

parallel=""
if [ "$workers" -gt 1 ]; then parallel="-fork=$workers"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# shellcheck disable=SC2086
"$target" $parallel -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=140000 -print_final_stats=1 -artifact_prefix="$findings/" \
  "$corpus" "$seeds"
