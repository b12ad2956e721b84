#!/bin/sh
# End to end: what the window adds to the page, with the settings file's additions on.
# --help and --version answer without a window, an unknown option gives the usage and 64;
# the window shows the title sharply scaled exactly as the scripted host's `shot
# --as-seen` draws it, at 1280 x 960 and resized; Alt+Enter without a window manager
# keeps the picture drawn for the window's own size; F12 writes the window as seen to a
# PNG in the player's directory and names it; the window's size is kept in the settings.
# Then Pause mutes: the menu's chirps and buzz (as sounds.sh hears them) record as
# silence, and the sound option stays on. Integer scaling draws borders, and a click
# lands by the picture as drawn. Last, --classic shows the page alone, as the window
# always did, for one run: the settings file stays as it was.
#   sh tests/e2e/seeing.sh BUILD_DIR
set -u
me=seeing.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

for option in --help --version; do
  env -u DISPLAY ./quillenbrascott "$option" >"$work/option.out" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "$option ended with code $code: $(cat "$work/option.out")"
  grep -q quillenbrascott "$work/option.out" || fail "$option said nothing of the program"
done
env -u DISPLAY ./quillenbrascott --colour >"$work/option.out" 2>"$work/option.err"
code=$?
[ "$code" -eq 64 ] || fail "an unknown option ended with code $code, not 64"
grep -q '^Usage: quillenbrascott' "$work/option.err" || fail "an unknown option gave no usage"
[ ! -s "$work/option.out" ] || fail "an unknown option wrote on standard output"
echo "$me: --help and --version end with 0, an unknown option with the usage and 64"

build_window_closer
settings=$XDG_CONFIG_HOME/quillenbrascott/settings
printf 'window_size = 1280x960\nnumbers = on\n' >"$settings"
printf 'shot --as-seen=1280x960 %s shot --as-seen=1000x750 %s\n' "$work/seen_big.png" \
  "$work/seen_small.png" >"$work/seen.keys"
"$build_dir/replay" "$work/seen.keys" >"$work/replay.out" 2>&1
[ -f "$work/seen_small.png" ] || fail "the replay tool took no shots: $(cat "$work/replay.out")"

# The whole window, pixel for pixel, as $1.
grab_window() {
  window=$(xdotool search --name '^Quillenbrascott$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  xwd -id "$window" -silent >"$work/frame.xwd" 2>/dev/null || return 1
  /usr/bin/convert "$work/frame.xwd" "$1" 2>/dev/null
}

# The whole window is held against the scripted host's pictures.
grab_with=grab_window

start_program
wait_for_picture "$work/seen_big.png"
echo "$me: at 1280 x 960 the window shows the scripted host's title as seen"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 640 by 480' ||
  fail "the window asks for no minimum size of 640 x 480: $(xprop -id "$window" WM_NORMAL_HINTS)"
echo "$me: the window asks the window manager for at least 640 x 480"

# No window manager: the window keeps its size in full screen, and the picture is drawn
# for that size, not shifted and clipped.
xdotool key alt+Return
sleep 1
wait_for_picture "$work/seen_big.png"
xdotool key alt+Return
sleep 0.5
wait_for_picture "$work/seen_big.png"
echo "$me: Alt+Enter without a window manager keeps the picture whole"

xdotool key F12
n=0
until grep -q '^quillenbrascott: screenshot ' "$work/program.out"; do
  [ $n -lt 100 ] || fail "F12 named no screenshot: $(cat "$work/program.out")"
  n=$((n + 1))
  sleep 0.05
done
shot=$(sed -n 's/^quillenbrascott: screenshot //p' "$work/program.out" | head -n 1)
case "$shot" in
  "$XDG_DATA_HOME"/quillenbrascott/*.png) ;;
  *) fail "the screenshot $shot is not in the player's directory" ;;
esac
[ "$(differing "$shot" "$work/seen_big.png")" = "0" ] || fail "the screenshot is not the window"
echo "$me: F12 wrote the window as seen to $(basename "$shot")"

xdotool windowsize "$window" 1000 750
wait_for_picture "$work/seen_small.png"
echo "$me: resized to 1000 x 750, the window shows the title as seen at that size"

xdotool key Escape
sleep 1
xdotool key Up
sleep 0.3
xdotool key Return
wait_for_exit 100 || fail "the program did not end after quitting from the menu"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the program ended with code $code: $(cat "$work/program.out")"
grep -qx 'window_size = 1000x750' "$settings" || fail "the window's size was not kept: $(cat "$settings")"
grep -qx 'numbers = on' "$settings" || fail "the numbers setting was lost: $(cat "$settings")"
echo "$me: the settings keep the window's size"

# Through an SDL renderer instead of the window surface, the window shows the same.
SDL_RENDER_DRIVER=software start_program
wait_for_picture "$work/seen_small.png"
"$work/close_window" "$window" 2>/dev/null || kill "$program_pid"
wait_for_exit 50 || fail "the program kept running after its window was closed"
exit_code >/dev/null
echo "$me: through a renderer the window shows the title as seen too"

# Muted from the title on: the menu's chirp, the refusal buzz and the chirp again are
# silent in the recording; the options are not touched.
rm -f "$work/audio.raw"
start_program
wait_for_picture "$work/seen_small.png"
xdotool key Pause
sleep 0.3
xdotool key Escape
sleep 1
xdotool key Down
sleep 0.7
xdotool key Return
sleep 1.2
xdotool key Escape
sleep 0.7
xdotool key Up
sleep 0.7
xdotool key Return
wait_for_exit 100 || fail "the muted program did not end after quitting from the menu"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the muted program ended with code $code: $(cat "$work/program.out")"
grep -q '^quillenbrascott: sound muted' "$work/program.out" || fail "Pause did not say it muted"
[ -s "$work/audio.raw" ] || fail "no sound stream was recorded"
sounding=$(od -An -v -t f4 -w4 "$work/audio.raw" | awk '$1 + 0 != 0 { n++ } END { print n + 0 }')
[ "$sounding" -eq 0 ] || fail "muted, $sounding samples still sounded"
if grep -q '^sound = off' "$settings"; then fail "muting switched the sound option off"; fi
echo "$me: Pause mutes the speaker and leaves the sound option as it was"

# Integer scaling at 1280 x 960: the picture is 1280 x 800 with 80-pixel borders above and
# below, and a click lands by that picture: the quit item at page (300, 131) is window
# (601, 606) there (the 4:3 picture would put that on the help item).
printf 'window_size = 1280x960\nscaling = integer\n' >"$settings"
start_program
n=0
until grab_window "$work/window.png" &&
  [ "$(/usr/bin/convert "$work/window.png" -format '%k' info: 2>/dev/null)" -gt 8 ]; do
  [ $n -lt 400 ] || fail "the integer-scaled window never showed the title"
  running || fail "the program ended early: $(cat "$work/program.out")"
  n=$((n + 1))
  sleep 0.05
done
border=$(/usr/bin/convert "$work/window.png" -crop 1280x80+0+0 -format '%k' info:)
[ "$border" -eq 1 ] || fail "the integer picture's top border is not plain ($border colours)"
xdotool mousemove --window "$window" 601 400 click 1
sleep 1.5
xdotool mousemove --window "$window" 601 606 click 1
wait_for_exit 50 || fail "a click on the quit item of the integer picture did not quit"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the integer run ended with code $code: $(cat "$work/program.out")"
echo "$me: integer scaling has its borders, and a click lands by the picture as drawn"

# --classic: the window at its old default size shows the title as the scripted host's
# page, and the run leaves the settings alone.
take_title_shot
cp "$settings" "$work/settings.before"
program_option=--classic
start_program
grab_with=grab
wait_for_picture "$work/title.png"
size=$(/usr/bin/convert "$work/frame.xwd" -format '%wx%h' info: 2>/dev/null)
[ "$size" = 1280x960 ] || fail "the classic window is $size, not 1280x960"
xdotool key Escape
sleep 1
xdotool key Up
sleep 0.3
xdotool key Return
wait_for_exit 100 || fail "the classic run did not end after quitting from the menu"
code=$(exit_code)
[ "$code" -eq 0 ] || fail "the classic run ended with code $code: $(cat "$work/program.out")"
cmp -s "$settings" "$work/settings.before" || fail "the classic run changed the settings file"
echo "$me: --classic shows the page alone for one run and keeps the settings as they were"
