#!/bin/sh
# The game on a real X server beside the least an SDL2 program can do (build/bench/
# bare_window): one line per figure with the game's value, the baseline's, their ratio and
# the target. Each figure is the median of RUNS runs (5); CPU is measured over SECONDS (30)
# a phase. Run from anywhere after a build:
#   sh bench/real_machine_figures.sh [BUILD_DIR]          (BUILD_DIR: build)
#   SECONDS_EACH=3 RUNS=1 sh bench/real_machine_figures.sh  (a quick look)
# It starts its own X server (xvfb-run -a -s '-noreset -screen 0 1280x1024x24'); both
# programs run with SDL_VIDEODRIVER=x11 and SDL_AUDIODRIVER=dummy (an audio stream that
# is rendered but goes nowhere). What each figure measures:
#   cpu title / menu / turn  utime + stime of the program alone (/proc/PID/stat, not the X
#       server) over SECONDS, as % of one core: the game at its title waiting for a key
#       against `bare_window still`; the main menu's pointer animating, and a turn's roster
#       stone blinking (Escape, Enter, 2, a name, Enter, a name, Enter), against
#       `bare_window animate` (a 16 x 8 sprite every 75 ms).
#   start-up  from just before the program is started to the first frame that is not all
#       black in its window (polled with xwd, every ~10 ms plus the grab's own time, so
#       the figure is late by up to a poll): the game's title, the baseline's page.
#   peak memory  VmHWM from /proc/PID/status at the end of the run (the game after the turn).
#   real time  build/bench/real_time_bench (medians): a thousand 1 ms pauses and the
#       victory siren on the sdl host, window open, against 1000 ms and 1400 ms.
set -u
me=real_machine_figures.sh
fail() {
  echo "$me: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside-x" ]; then
  build_dir=$(cd "${1:-build}" && pwd) || fail "no build directory ${1:-build}"
  for tool in xvfb-run xdotool xwd; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
  exec xvfb-run -a -s '-noreset -screen 0 1280x1024x24' sh "$0" --inside-x "$build_dir"
fi

build_dir=$2
seconds=${SECONDS_EACH:-30}
runs=${RUNS:-5}
game_bin=${GAME_DIR:-$build_dir/game}/quillenbrascott.bin
base_bin=$build_dir/bench/bare_window
[ -x "$game_bin" ] || fail "no game at $game_bin"
[ -x "$base_bin" ] || fail "no baseline at $base_bin"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
ticks_per_s=$(getconf CLK_TCK)

work=$(mktemp -d "${TMPDIR:-/tmp}/quill-figures.XXXXXX") || fail "no temporary directory"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
cp -R "$(dirname "$game_bin")" "$work/game" || fail "cannot copy the game directory"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# utime + stime of process $1 in clock ticks (the fields after the command's name).
cpu_ticks() {
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# % of one core process $1 uses over the next $seconds.
cpu_percent() {
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v t=$((after - before)) -v hz="$ticks_per_s" -v s="$seconds" \
    'BEGIN { printf "%.3f", 100 * t / hz / s }'
}

peak_mb() {
  awk '/^VmHWM:/ { printf "%.2f", $2 / 1024 }' "/proc/$1/status"
}

# Waits for the program's window, then for a frame in it that is not all black; prints
# the ms since $1.
first_frame_ms() {
  window=""
  tries=0
  while [ $tries -lt 2000 ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it showed anything"
    [ -n "$window" ] || window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
    # The pixels are the dump's last 1280 x 960 x 4 bytes; black ones are all zero.
    if [ -n "$window" ] && [ "$(xwd -id "$window" -silent 2>/dev/null | tail -c 4915200 |
      tr -d '\000' | head -c 1 | wc -c)" -eq 1 ]; then
      echo $(($(now_ms) - $1))
      return 0
    fi
    tries=$((tries + 1))
    sleep 0.01
  done
  fail "no frame in 20 s"
}

keys() {
  window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
  xdotool mousemove --window "$window" 20 20 >/dev/null 2>&1
  xdotool windowfocus "$window" >/dev/null 2>&1
  xdotool key --delay 100 "$@"
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  # The next program must not find this one's window.
  while xdotool search --name '^Quillenbrascott$' >/dev/null 2>&1; do sleep 0.05; done
}

: >"$work/figures"
run=1
while [ $run -le "$runs" ]; do
  echo "$me: run $run of $runs" >&2
  # The game: title, main menu, a turn.
  rm -f "$work/game/gamesave.001"
  start=$(now_ms)
  (cd "$work/game" && exec ./quillenbrascott.bin >/dev/null 2>&1) &
  pid=$!
  echo "start game $(first_frame_ms "$start")" >>"$work/figures"
  sleep 1
  echo "title game $(cpu_percent "$pid")" >>"$work/figures"
  keys Escape
  sleep 1
  echo "menu game $(cpu_percent "$pid")" >>"$work/figures"
  keys Return 2
  sleep 0.5
  keys A n n Return
  sleep 0.5
  keys B e n Return
  sleep 2 # the game screen drawn, the roster stone blinking
  echo "turn game $(cpu_percent "$pid")" >>"$work/figures"
  echo "memory game $(peak_mb "$pid")" >>"$work/figures"
  stop

  # The baseline, still then animated.
  start=$(now_ms)
  "$base_bin" still &
  pid=$!
  echo "start base $(first_frame_ms "$start")" >>"$work/figures"
  sleep 1
  echo "title base $(cpu_percent "$pid")" >>"$work/figures"
  echo "memory base $(peak_mb "$pid")" >>"$work/figures"
  stop
  "$base_bin" animate &
  pid=$!
  first_frame_ms "$(now_ms)" >/dev/null
  sleep 1
  base_animate=$(cpu_percent "$pid")
  echo "menu base $base_animate" >>"$work/figures"
  echo "turn base $base_animate" >>"$work/figures"
  stop
  run=$((run + 1))
done

"$build_dir/bench/real_time_bench" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/real_time.csv" || fail "real_time_bench failed"
for name in ThousandOneMsPauses VictorySiren; do
  ms=$(grep "BM_$name.*_median" "$work/real_time.csv" | sed 's/.*,\([0-9.e+]*\)$/\1/')
  # The ms counter is the last column; fall back on the reported time.
  [ -n "$ms" ] || ms=$(grep "BM_$name.*_median" "$work/real_time.csv" | cut -d, -f3)
  echo "time_$name game $ms" >>"$work/figures"
done

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
value() { awk -v f="$1" -v w="$2" '$1 == f && $2 == w { print $3 }' "$work/figures" | median; }

# figure, unit, target ratio, what the target says
line() {
  game=$(value "$1" game)
  base=$(value "$1" base)
  awk -v f="$1" -v u="$2" -v g="$game" -v b="$base" -v t="$3" -v floor="$4" -v note="$5" 'BEGIN {
    ratio = b > 0 ? g / b : 0
    ok = (g <= b * t) || (floor != "" && g - b <= floor)
    printf "%-8s game %9.3f %-3s  baseline %9.3f %-3s  ratio %5.2f  target <= %.1fx%s  %s\n",
      f, g, u, b, u, ratio, t, note, ok ? "met" : "MISSED" }'
}
echo "median of $runs runs, CPU over ${seconds}s a phase:"
line title '%' 1.0 0.5 " (or within 0.5% of a core)"
line menu '%' 1.2 0.5 " (or within 0.5% of a core)"
line turn '%' 1.2 0.5 " (or within 0.5% of a core)"
line start ms 1.1 "" ""
line memory MB 1.1 "" ""
for name in ThousandOneMsPauses:1000 VictorySiren:1400; do
  target=${name#*:}
  name=${name%:*}
  ms=$(value "time_$name" game)
  awk -v n="$name" -v ms="$ms" -v t="$target" 'BEGIN {
    e = 100 * (ms - t) / t
    printf "%-20s %9.2f ms  target %d ms within 1%% (%+.2f%%)  %s\n", n, ms, t, e,
      (e <= 1 && e >= -1) ? "met" : "MISSED" }'
done
