# shellcheck shell=sh
# Shared by the page's end-to-end scripts (sourced, not run): the page served from
# build/web on 127.0.0.1, headless Chromium driven by driver.mjs, and the same names as the
# window harness (tests/e2e/lib/x_harness.sh) so that the board-steering helpers hold the
# page against the scripted host as they hold the window.
# Before sourcing, set `me`; the script's arguments are passed on:
#   . "$(dirname "$0")/lib/page_harness.sh" "$@"
# Afterwards: $build_dir, $work (temporary, removed at the end), the current directory is
# $work/game (a copy of the game directory for the scripted host's first run), and the
# functions below.

fail() {
  # shellcheck disable=SC2154 # me is set by the script that sources this file
  echo "$me: $*" >&2
  exit 1
}

[ $# -ge 1 ] || fail "usage: sh $me BUILD_DIR"
build_dir=$(cd "$1" && pwd) || fail "no build directory $1"
web_dir=$build_dir/web
tests_web=$(cd "$(dirname "$0")" && pwd)
[ -f "$web_dir/index.html" ] || fail "no page in $web_dir (tools/build_web.sh builds it)"
[ -x "$build_dir/replay" ] || fail "no replay tool in $build_dir"
[ -d "$tests_web/node_modules/playwright-core" ] ||
  fail "no playwright-core in tests/web (tools/build_web.sh --test installs it)"
for tool in node python3 /usr/bin/chromium /usr/bin/convert /usr/bin/compare od awk; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quill-web.XXXXXX") || fail "no temporary directory"
server_pid=""
driver_pid=""
cleanup() {
  if [ -n "$driver_pid" ]; then
    # The driver closes the browser when told; it reads no signals while it waits.
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    timeout 20 sh -c 'printf "quit\n" >"$1" && cat "$2" >/dev/null' quit "$work/command" \
      "$work/reply"
    kill "$driver_pid" 2>/dev/null
  fi
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null
  # QUILL_WEB_KEEP=1 keeps the shots and the scripts for a look after a failure.
  if [ "${QUILL_WEB_KEEP:-0}" = 1 ]; then echo "$me: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

cp -R "$build_dir/game" "$work/game" || fail "cannot copy the game directory"
# The scripted host needs the program's companion files, as the page packs them.
touch "$work/game/quillenbrascott.bin"
cd "$work/game" || fail "cannot enter $work/game"

# The page, served as any static host would (a free port, found by the server itself).
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$web_dir" >"$work/server.out" 2>&1 &
server_pid=$!
n=0
until grep -q 'port [0-9]*' "$work/server.out" 2>/dev/null; do
  [ $n -lt 100 ] || fail "the web server did not start: $(cat "$work/server.out")"
  n=$((n + 1))
  sleep 0.05
done
port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)
page_url="http://127.0.0.1:$port/"

mkfifo "$work/command" "$work/reply" || fail "cannot make the driver's FIFOs"
(cd "$tests_web" && exec node driver.mjs "$work/command" "$work/reply") >"$work/driver.err" 2>&1 &
driver_pid=$!

# One command to the browser; its answer in $answer.
drive() {
  printf '%s\n' "$*" >"$work/command"
  answer=$(cat "$work/reply")
  case "$answer" in
    error*) fail "the browser could not $*: $answer ($(cat "$work/driver.err"))" ;;
  esac
}

# Opens the page with the start clock $1 (as QUILL_START_CLOCK for the window).
start_program() {
  drive open "${page_url}?clock=$1"
}

running() {
  drive running
  [ "$answer" = yes ]
}

grab() {
  drive grab "$1"
  [ "$answer" = ok ]
}

differing() {
  /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# The page shows the picture $1 now.
shows() {
  grab "$work/shown.png" && [ "$(differing "$1" "$work/shown.png")" = "0" ]
}

# Polls (50 ms steps, 20 s at most) until the page shows the picture $1. A placed stone's
# picture (placed_N: the next roster stone lit) is also what the cursor's 50 ms lit phase
# shows on that point while the Enter that places it waits in the key buffer, so it must
# still show 60 ms later before the next turn's keys are sent.
wait_for_picture() {
  tries=0
  while [ $tries -lt 400 ]; do
    running || fail "the program ended early"
    if shows "$1"; then
      case "$(basename "$1")" in
        placed_*) sleep 0.06 ;;
        *) return 0 ;;
      esac
      if shows "$1"; then return 0; fi
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
  cp "$1" "${TMPDIR:-/tmp}/quill-web-expected.png" 2>/dev/null
  cp "$work/shown.png" "${TMPDIR:-/tmp}/quill-web-shown.png" 2>/dev/null
  fail "the page never showed $(basename "$1") ($(differing "$1" "$work/shown.png") pixels" \
    "differ; see ${TMPDIR:-/tmp}/quill-web-*.png)"
}

# Waits up to $1 tenths of a second for the program to end.
wait_for_exit() {
  n=0
  while [ $n -lt "$1" ] && running; do
    sleep 0.1
    n=$((n + 1))
  done
  ! running
}

exit_code() {
  drive running
  echo "$answer"
}

# The keys of the window harness, as the browser names them.
browser_key() {
  case "$1" in
    Return) echo Enter ;;
    Prior) echo PageUp ;;
    Next) echo PageDown ;;
    Up | Down | Left | Right) echo "Arrow$1" ;;
    *) echo "$1" ;;
  esac
}

# The board-steering helpers send keys with xdotool; on the page they go to the browser.
xdotool() {
  case "$1" in
    key)
      shift
      for name in "$@"; do drive key "$(browser_key "$name")"; done
      ;;
    type)
      shift
      [ "$1" != --delay ] || shift 2
      drive type "$*"
      ;;
    *) ;; # the pointer and the focus: the page has the keys already
  esac
}
