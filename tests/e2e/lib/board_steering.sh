# shellcheck shell=sh
# Shared by the end-to-end scripts that play on the board (sourced after x_harness.sh): where
# a stone shows, the keys that steer the cursor from there to a point, and the sounds in a
# recording. Points are "COLUMN ROW", both from 0 (column 0 at x 181, row 0 at y 8).
# shellcheck disable=SC2154,SC2034 # me, work and build_dir come from the script and
# x_harness.sh; first_player is read by the script

# The board's points: 28 columns 16 pixels apart from x 181, 22 rows 8 apart from y 8.
board_crop=448x176+181+8

# The scripted host's shots of a two-player game (AN and BO) as it begins: the title, the
# menu and the board waiting for the first move, as $work/title.png, menu.png and
# board.png. The game directory is left as it was.
take_board_shots() {
  take_title_shot
  printf 'shot %s Space wait 500 shot %s Enter wait 300 "2" wait 300 "AN" Enter wait 300 "BO" Enter wait 1000 shot %s\n' \
    "$work/title.png" "$work/menu.png" "$work/board.png" >"$work/board.keys"
  "$build_dir/replay" "$work/board.keys" >"$work/replay.out" 2>&1
  [ -f "$work/board.png" ] || fail "the replay tool took no shot of the board: $(cat "$work/replay.out")"
  rm -f "$work/game/gamesave.001" "$work/game/games.txt" "$work/game/games.sgf"
}

# Grabs the window until it shows the names of board.png in the list at the left (the
# stones beside them blink) and no stone on the board (10 s at most).
wait_for_empty_board() {
  names_crop=96x32+28+60
  n=0
  until grab "$work/shown.png" &&
    [ "$(differing "$work/board.png[$names_crop]" "$work/shown.png[$names_crop]")" = "0" ] &&
    [ -z "$(stone_between "$work/board.png" "$work/shown.png" "")" ]; do
    running || fail "the program ended early: $(cat "$work/program.out")"
    n=$((n + 1))
    [ $n -lt 200 ] || fail "the board with both names never showed"
    sleep 0.05
  done
}

# Prints "COLUMN ROW" of the one place where picture $2 differs from picture $1 on the
# board, leaving out the points listed in $3 ("C R,C R,..."), nothing when they agree
# there (the cursor may be in the dark half of its blink), or "many" when they differ by
# more than one point.
stone_between() {
  masks=""
  old_ifs=$IFS
  IFS=,
  for point in $3; do
    IFS=$old_ifs
    # shellcheck disable=SC2086 # split into column and row on purpose
    set -- "$1" "$2" "$3" $point
    masks="$masks rectangle $((181 + 16 * $4)),$((8 + 8 * $5)) $((195 + 16 * $4)),$((14 + 8 * $5))"
    IFS=,
  done
  IFS=$old_ifs
  box=$(/usr/bin/convert "$1" "$2" -compose difference -composite -fill black \
    -draw "rectangle 0,0 0,0$masks" -crop "$board_crop" +repage -threshold 0 \
    -format '%@' info: 2>/dev/null)
  case "$box" in
    0x0* | "") return 0 ;;
  esac
  size=${box%%+*}
  if [ "${size%x*}" -gt 16 ] || [ "${size#*x}" -gt 8 ]; then
    echo many
    return 0
  fi
  xy=${box#*+}
  x=${xy%+*}
  y=${xy#*+}
  echo "$(((x + 4) / 16)) $(((y + 2) / 8))"
}

# Grabs the real window until a stone shows on the board where picture $1 has none, the
# points in $2 left out (5 s at most); prints its point.
find_cursor() {
  n=0
  while [ $n -lt 100 ]; do
    running || fail "the program ended early: $(cat "$work/program.out")"
    if grab "$work/look.png"; then
      at=$(stone_between "$1" "$work/look.png" "$2")
      [ "$at" != many ] || fail "the board differs from $(basename "$1") by more than a cursor"
      if [ -n "$at" ]; then
        echo "$at"
        return 0
      fi
    fi
    n=$((n + 1))
    sleep 0.05
  done
  return 1
}

# The shortest run of cursor keys from point $1 to point $2 with the stones at the points
# in $3 ("C R,C R,...") on the board, as the program moves: each key steps by its
# direction, wrapping at the edges (each part of a diagonal by itself), and steps again
# while it lands on a stone. Prints one key a line as the replay tool names them (Up Down
# Left Right Home PgUp End PgDn).
steer_keys() {
  awk -v from="$1" -v to="$2" -v stones="$3" 'BEGIN {
    split("Up Down Left Right Home PgUp End PgDn", name, " ")
    split("0 0 -1 1 -1 1 -1 1", dx, " ")
    split("-1 1 0 0 -1 -1 1 1", dy, " ")
    n = split(stones, list, ",")
    for (i = 1; i <= n; i++) { split(list[i], p, " "); taken[p[1] " " p[2]] = 1 }
    split(from, s, " "); split(to, t, " ")
    start = s[1] " " s[2]; goal = t[1] " " t[2]
    seen[start] = 1; queue[1] = start; head = 1; tail = 1
    while (head <= tail && !(goal in seen)) {
      here = queue[head++]; split(here, h, " ")
      for (k = 1; k <= 8; k++) {
        c = h[1]; r = h[2]
        do {
          c = (c + dx[k] + 28) % 28; r = (r + dy[k] + 22) % 22
        } while ((c " " r) in taken && (c " " r) != here)
        next_point = c " " r
        if (!(next_point in seen)) {
          seen[next_point] = 1; by[next_point] = k; back[next_point] = here
          queue[++tail] = next_point
        }
      }
    }
    if (!(goal in seen)) exit 1
    steps = 0
    for (q = goal; q != start; q = back[q]) path[++steps] = name[by[q]]
    for (i = steps; i >= 1; i--) print path[i]
  }'
}

# The X key name of a replay key word.
x_key() {
  case "$1" in
    PgUp) echo Prior ;;
    PgDn) echo Next ;;
    Enter) echo Return ;;
    Esc) echo Escape ;;
    *) echo "$1" ;;
  esac
}

# Sends the replay key words $@ to the window, one at a time: the cursor phase reads one
# key per blink (75 ms), and the keyboard buffer would drop a burst.
send_keys() {
  for word in "$@"; do
    xdotool key "$(x_key "$word")"
    sleep 0.1
  done
}

# Sounding stretches of the recording $1 (48 kHz mono 32-bit floats), split at 1 ms of
# silence, into $2: the first sample, the samples, the mean frequency from the rising zero
# crossings over whole periods, and the lowest and highest frequency of a single period.
measure_stretches() {
  od -An -v -t f4 -w4 "$1" | awk '
    function close_stretch() {
      hz = crossings > 1 ? (crossings - 1) * 48000 / (last_cross - first_cross) : 0
      printf "%d %d %.4f %.1f %.1f\n", start, last - start + 1, hz,
        (longest > 0 ? 48000 / longest : 0), (shortest > 0 ? 48000 / shortest : 0)
    }
    {
      v = $1 + 0
      if (v != 0) {
        if (start < 0 || n - last > 48) {
          if (start >= 0) close_stretch()
          start = n; crossings = 0; longest = 0; shortest = 0
        }
        last = n
      }
      if (prev < 0 && v >= 0 && start >= 0 && n - last <= 48) {
        at = (n - 1) + prev / (prev - v)
        if (crossings == 0) first_cross = at
        else {
          period = at - last_cross
          if (period > longest) longest = period
          if (shortest == 0 || period < shortest) shortest = period
        }
        last_cross = at; crossings++
      }
      prev = v; n++
    }
    BEGIN { start = -1; last = -1; prev = 0; n = 0 }
    END { if (start >= 0) close_stretch() }' >"$2"
}

# The same play through the scripted host, word for word alongside the real window: the
# script so far is run again from the start (in $work/scripted, a copy of the game
# directory starting with the saved game $scripted_save, if set) whenever a shot is wanted,
# and the real window must come to show it. Its cursor starts are its own (its clock is
# virtual; the real one follows the real time the keys take), so each placement steers in
# each host from where that host's cursor starts, to the same point.
script_words=""
scripted_save=""
shots=$work/shots
mkdir -p "$shots" || fail "cannot make the shot directory"
cp -R "$build_dir/game" "$work/scripted" || fail "cannot copy the game directory"
placed=0
stones=""

say() {
  script_words="$script_words
$*"
}

replay_now() {
  printf '%s\n' "$script_words" >"$work/now.keys"
  # Kept beside the harness's pictures of a failure.
  cp "$work/now.keys" "${TMPDIR:-/tmp}/quill-e2e-script.keys" 2>/dev/null
  (
    cd "$work/scripted" || exit 1
    rm -f gamesave.001
    if [ -n "$scripted_save" ]; then cp "$scripted_save" gamesave.001 || exit 1; fi
    "$build_dir/replay" "$work/now.keys" >"$work/replay.out" 2>&1
    echo $? >"$work/replay.code"
  )
}

# The scripted host's picture at this point of the script, as $shots/$1.png; the real
# window must show it too.
expect() {
  rm -f "$shots/$1.png"
  say "shot $shots/$1.png"
  replay_now
  [ -f "$shots/$1.png" ] || fail "the replay tool took no shot $1: $(cat "$work/replay.out")"
  wait_for_picture "$shots/$1.png"
  echo "$me: both hosts show $1"
  ref=$shots/$1.png
}

# Keys for both hosts (replay words; "TEXT" is typed in the real window as its letters).
press() {
  say "$@"
  for word in "$@"; do
    send_word "$word"
    sleep 0.1
  done
}

send_word() {
  case "$1" in
    \"*\") xdotool type --delay 150 "$(echo "$1" | tr -d '"')" ;;
    *) xdotool key "$(x_key "$1")" ;;
  esac
}

# The current player starts the cursor (an arrow) and places a stone at point $1 in both
# hosts; the board afterwards, once the placement's sounds are over, is shot as placed_N.
place_at() {
  placed=$((placed + 1))
  # The shots of the cursor were taken with the last placement's run when the script has
  # not changed since.
  if [ "$script_words" = "$peeked_after" ]; then
    say_cursor_words
  else
    rm -f "$shots"/cursor*.png
    say_cursor_words
    replay_now
  fi
  scripted_from=""
  for i in 1 2 3 4; do
    [ -f "$shots/cursor$i.png" ] || fail "no cursor shot from the replay tool: $(cat "$work/replay.out")"
    [ -n "$scripted_from" ] || scripted_from=$(stone_between "$ref" "$shots/cursor$i.png" "")
  done
  [ -n "$scripted_from" ] || fail "the scripted host's cursor never showed for stone $placed"
  [ "$scripted_from" != many ] ||
    fail "the scripted board differs from $(basename "$ref") by more than a cursor"
  # shellcheck disable=SC2046 # one word a key
  say $(steer_keys "$scripted_from" "$1" "$stones") Enter wait 2500

  xdotool key Right
  real_from=$(find_cursor "$ref" "") || fail "no cursor in the real window for stone $placed"
  # shellcheck disable=SC2046 # one word a key
  send_keys $(steer_keys "$real_from" "$1" "$stones") Enter
  echo "$me: stone $placed at $1: the cursor started at $scripted_from (scripted)," \
    "$real_from (real window)"
  stones="${stones:+$stones,}$1"
  # As expect does, with the next turn's cursor words tried on in the same run.
  name=placed_$placed
  rm -f "$shots/$name.png"
  say "shot $shots/$name.png"
  peeked_after=$script_words
  rm -f "$shots"/cursor*.png
  say_cursor_words
  replay_now
  script_words=$peeked_after
  [ -f "$shots/$name.png" ] || fail "the replay tool took no shot $name: $(cat "$work/replay.out")"
  wait_for_picture "$shots/$name.png"
  echo "$me: both hosts show $name"
  ref=$shots/$name.png
}

# The first key of a turn and the shots that find the scripted host's cursor: the arrow
# ends the roster stone's blink within two blinks (the leading code of an extended key
# takes one), and the cursor shows in one of four shots 25 ms apart.
peeked_after=none
say_cursor_words() {
  say "Right wait 700"
  for i in 1 2 3 4; do
    say "shot $shots/cursor$i.png wait 25"
  done
}

# As expect, for a picture that blinks: the scripted host's shots 92 ms apart catch both
# halves of a 275 ms blink, and the real window must show each (so it blinks already).
expect_blink() {
  for i in a b c; do
    rm -f "$shots/$1_$i.png"
    say "shot $shots/$1_$i.png wait 92"
  done
  replay_now
  for i in a b c; do
    [ -f "$shots/$1_$i.png" ] || fail "the replay tool took no shot $1_$i: $(cat "$work/replay.out")"
    wait_for_picture "$shots/$1_$i.png"
  done
  echo "$me: both hosts show $1, blinking"
  ref=$shots/$1_a.png
}

# Takes point $1 off the list of stones (a captured stone).
unstone() {
  stones=$(echo "$stones" | tr ',' '\n' | grep -vx "$1" | paste -sd, -)
}

# The roster's stones (player k at y 52 + 15k): the row of the first difference between
# pictures $1 and $2 there, as the player's number, or nothing.
roster_crop=15x120+10+67
blinking_player() {
  box=$(/usr/bin/convert "$1[$roster_crop]" "$2[$roster_crop]" -compose difference \
    -composite -threshold 0 -format '%@' info: 2>/dev/null)
  case "$box" in
    0x0* | "") return 0 ;;
  esac
  y=${box##*+}
  echo $(((y + 2) / 15 + 1))
}

# The key $1 starts a game whose first player is drawn at random from the clock: in the
# real window by the real time it was read, in the scripted host by the virtual time. The
# key goes to the real window, and the player whose roster stone blinks there is found;
# the scripted host gets it after a wait of its own, tried in steps of 10 ms (the clock's
# grain) until its first player is the same, which is left in $first_player.
start_game_with() {
  key=$1
  grab "$work/before.png" || fail "cannot grab the window"
  send_word "$key"
  real_first=""
  n=0
  while [ -z "$real_first" ]; do
    [ $n -lt 100 ] || fail "no roster stone blinks in the real window after $key"
    running || fail "the program ended early: $(cat "$work/program.out")"
    sleep 0.05
    grab "$work/now.png" && real_first=$(blinking_player "$work/before.png" "$work/now.png")
    n=$((n + 1))
  done
  base_words=$script_words
  for wait_ms in 0 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200 \
    210 220 230 240 250 260 270 280 290 300; do
    script_words=$base_words
    say "wait $wait_ms $key wait 1500"
    for i in 1 2 3; do
      rm -f "$shots/roster$i.png"
      say "shot $shots/roster$i.png wait 92"
    done
    replay_now
    scripted_first=""
    for pair in "1 2" "2 3" "1 3"; do
      # shellcheck disable=SC2086 # two numbers on purpose
      set -- $pair
      if [ ! -f "$shots/roster$1.png" ] || [ ! -f "$shots/roster$2.png" ]; then
        fail "no roster shots from the replay tool: $(cat "$work/replay.out")"
      fi
      [ -n "$scripted_first" ] ||
        scripted_first=$(blinking_player "$shots/roster$1.png" "$shots/roster$2.png")
    done
    if [ "$scripted_first" = "$real_first" ]; then
      echo "$me: player $real_first moves first (the scripted key $wait_ms ms later)"
      first_player=$real_first
      return 0
    fi
  done
  fail "no wait of the scripted host drew player $real_first first"
}
