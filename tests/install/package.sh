#!/bin/sh
# The Debian package as a player's machine gets it: cpack builds it from the build
# directory, lintian finds nothing to say about it, it is unpacked into a scratch root (no
# root rights needed), its files, dependencies, manual pages and copyright file are
# checked, and its launcher makes the player's own game directory of links and starts the
# game there, keeping an existing saved game untouched.
#   sh tests/install/package.sh BUILD_DIR
set -u
me=package.sh

fail() {
  echo "$me: $*" >&2
  exit 1
}

[ $# -eq 1 ] || fail "usage: sh $me BUILD_DIR"
build_dir=$(cd "$1" && pwd) || fail "no build directory $1"
for tool in cpack dpkg-deb od cmp lintian man gzip; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quill-package.XXXXXX") || fail "no temporary directory"
work=$(cd "$work" && pwd -P)  # as the program's /proc entries name it
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# cpack's own files go to the scratch directory, so a package made meanwhile in the build
# directory is not disturbed.
cpack -G DEB -B "$work/cpack" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.out" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.out")"
set -- "$work"/cpack/quillenbrascott_*.deb
{ [ $# -eq 1 ] && [ -f "$1" ]; } || fail "cpack made no quillenbrascott_*.deb: $(cat "$work/cpack.out")"
deb=$1
echo "$me: built $(basename "$deb")"

# The control fields.
dpkg-deb -f "$deb" Package Section Maintainer Depends >"$work/control" ||
  fail "dpkg-deb cannot read the control fields"
field() { sed -n "s/^$1: //p" "$work/control"; }
[ "$(field Package)" = quillenbrascott ] || fail "the package is called '$(field Package)'"
[ "$(field Section)" = games ] || fail "the section is '$(field Section)'"
# A name and a mail address.
field Maintainer | grep -Eqx 'Quillenbrascott project <[^<>@ ]+@[^<>@ ]+\.[a-z]+>' ||
  fail "the maintainer is '$(field Maintainer)', not a name and an address"
for needed in libsdl2-2.0-0 libstdc++6 libc6; do
  field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" ||
    fail "Depends does not name $needed: $(field Depends)"
done
echo "$me: Depends: $(field Depends)"

# Lintian: no error and no warning (the information tags, -I, are not asked for). Its
# own remarks on stderr (running as root) are not findings.
lintian --no-cfg "$deb" >"$work/lintian.out" 2>"$work/lintian.err" ||
  fail "lintian reports: $(cat "$work/lintian.out" "$work/lintian.err")"
[ ! -s "$work/lintian.out" ] || fail "lintian reports: $(cat "$work/lintian.out")"
echo "$me: lintian reports nothing"

# The files, under the package's prefix /usr.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack the package"
usr=$work/root/usr
for f in games/quillenbrascott games/quillenbrascott-readme lib/quillenbrascott/quillenbrascott.bin; do
  { [ -f "$usr/$f" ] && [ -x "$usr/$f" ]; } || fail "no program $f in the package"
done
for f in quillenbrascott.pal ────────.000 ────────.016 ────────.033; do
  [ -f "$usr/share/quillenbrascott/$f" ] || fail "no $f in share/quillenbrascott"
done
pictures=$(find "$usr/share/quillenbrascott" -name '────────.0[0-3][0-9]' | wc -l)
[ "$pictures" -eq 34 ] || fail "$pictures pictures in share/quillenbrascott, not 34"
desktop=$usr/share/applications/quillenbrascott.desktop
[ -f "$desktop" ] || fail "no menu entry share/applications/quillenbrascott.desktop"
for line in Exec=quillenbrascott Icon=quillenbrascott Terminal=false StartupWMClass=quillenbrascott; do
  grep -qx "$line" "$desktop" || fail "the menu entry has no line $line"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "the menu entry does not validate"
fi
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/quillenbrascott.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
  # Colour type 6 (byte 25): red, green, blue and alpha, for the margin around the board.
  [ "$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')" = 6 ] || fail "the ${size}x${size} icon has no alpha"
  if command -v convert >/dev/null 2>&1; then
    # The margin: see-through at a corner and in the middle of an edge; the board opaque.
    alphas=$(convert "$icon" -format "%[fx:p{0,0}.a] %[fx:p{$((size / 2)),0}.a] %[fx:p{$((size / 2)),$((size / 2))}.a]" info:)
    [ "$alphas" = "0 0 1" ] || fail "the ${size}x${size} icon's alpha at a corner, an edge, the middle: $alphas"
  fi
done
echo "$me: the programs, the 34 pictures, the palette, the menu entry and the icons are there"

# Both manual pages render without a complaint from man or groff, under their own names.
for page in quillenbrascott quillenbrascott-readme; do
  file=$usr/share/man/man6/$page.6.gz
  [ -f "$file" ] || fail "no manual page man6/$page.6.gz"
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$file" >"$work/man.out" 2>"$work/man.err" ||
    fail "man -l $page.6.gz fails: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man -l $page.6.gz complains: $(cat "$work/man.err")"
  grep -q "^NAME" "$work/man.out" || fail "the manual page of $page has no NAME section"
  grep -q "^ *$page - " "$work/man.out" || fail "the manual page of $page does not name it"
done
echo "$me: both manual pages render"

# The copyright file in the machine-readable format: a header paragraph naming the format,
# then Files paragraphs each with Copyright and License; every licence a Files paragraph
# names (joined by 'and' or 'or') has its text, there or in a License paragraph of its own.
copyright=$usr/share/doc/quillenbrascott/copyright
[ -f "$copyright" ] || fail "no share/doc/quillenbrascott/copyright"
changelog=$usr/share/doc/quillenbrascott/changelog.gz
gzip -t "$changelog" || fail "no changelog.gz in share/doc/quillenbrascott"
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$changelog" | head -n 1 | grep -q "^quillenbrascott ($version) " ||
  fail "the changelog's newest entry is not version $version: $(gzip -dc "$changelog" | head -n 1)"
awk '
  function fail(msg) { print "paragraph " n ": " msg; bad = 1; exit 1 }
  function end_paragraph() {
    if (!lines) return
    if (n == 1) {
      if (!(field["Format"] ~ /^https?:\/\/www\.debian\.org\/doc\/packaging-manuals\/copyright-format\/1\.0\/?$/))
        fail("the header does not name the format 1.0")
    } else if ("Files" in field) {
      if (!("Copyright" in field)) fail("Files " field["Files"] " has no Copyright")
      if (!("License" in field)) fail("Files " field["Files"] " has no License")
      if (text) texted[field["License"]] = 1
      else {
        count = split(field["License"], names, / +(and|or) +/)
        for (i = 1; i <= count; i++) wanted[names[i]] = field["Files"]
      }
    } else if ("License" in field) {
      if (!text) fail("License " field["License"] " has no text")
      texted[field["License"]] = 1
    } else fail("neither Files nor License")
    delete field; lines = 0; text = 0; name = ""
  }
  /^[ \t]*$/ { end_paragraph(); next }
  { if (!lines) n++; lines++ }
  /^[A-Za-z][A-Za-z0-9-]*:/ {
    name = substr($0, 1, index($0, ":") - 1)
    if (name in field) fail("the field " name " twice")
    value = substr($0, index($0, ":") + 1); sub(/^ +/, "", value); sub(/ +$/, "", value)
    field[name] = value
    next
  }
  /^[ \t]/ { if (name == "") fail("a continuation line before any field"); if (name == "License") text = 1; next }
  { fail("a line that is neither a field nor a continuation: " $0) }
  END {
    if (bad) exit 1
    end_paragraph()
    if (n < 2) { print "no Files paragraph"; exit 1 }
    for (l in wanted) if (!(l in texted)) { print "the licence " l " of " wanted[l] " has no text"; exit 1 }
  }
' "$copyright" >"$work/copyright.out" || fail "the copyright file: $(cat "$work/copyright.out")"
for licence in Expat BSD-2-clause Bitstream-Vera; do
  grep -qx "License: $licence" "$copyright" || fail "the copyright file has no text of the $licence licence"
done
echo "$me: the copyright file is machine-readable and names its licences"

# Runs the unpacked launcher through a link of its own (as from a bin folder of links), from
# another directory, on SDL's dummy drivers (the launcher and env exec, so the pid is the
# program's): at the title it waits for a key, so still
# running after a second and a half means the start-up check found every file. $1 is the
# game directory the program should be running in. Then ends it.
mkdir -p "$work/links" && ln -s "$usr/games/quillenbrascott" "$work/links/quillenbrascott"
run_game() {
  dir=$1
  shift
  (cd / && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" "$work/links/quillenbrascott" \
    </dev/null >"$work/program.out" 2>&1) &
  program_pid=$!
  sleep 1.5
  kill -0 "$program_pid" 2>/dev/null ||
    fail "the game ended at once: $(LC_ALL=C tr -cs ' -~' ' ' <"$work/program.out" | head -c 300)"
  if [ -d "/proc/$program_pid" ]; then
    [ "$(readlink "/proc/$program_pid/exe")" = "$usr/lib/quillenbrascott/quillenbrascott.bin" ] ||
      fail "the running program is $(readlink "/proc/$program_pid/exe")"
    [ "$(readlink "/proc/$program_pid/cwd")" = "$dir" ] ||
      fail "the program runs in $(readlink "/proc/$program_pid/cwd"), not $dir"
  fi
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

# The game directory holds the 38 required names, each a link to the installed file.
check_game_dir() {
  [ -d "$1" ] || fail "no game directory $1"
  for name in quillenbrascott quillenbrascott.bin quillenbrascott-readme quillenbrascott.pal; do
    { [ -L "$1/$name" ] && [ -e "$1/$name" ]; } || fail "$name in $1 is not a working link"
  done
  links=$(find "$1" -type l -name '────────.0[0-3][0-9]' | wc -l)
  [ "$links" -eq 34 ] || fail "$links picture links in $1, not 34"
  for link in "$1"/*; do
    [ -L "$link" ] || continue
    target=$(readlink "$link")
    case $target in
      "$usr"/*) [ -e "$link" ] || fail "$(basename "$link") in $1 links to $target, which is missing" ;;
      *) fail "$(basename "$link") in $1 links outside the installation: $target" ;;
    esac
  done
}

home=$work/home
mkdir -p "$home"
game=$home/.local/share/quillenbrascott
run_game "$game" env -u XDG_DATA_HOME HOME="$home"
check_game_dir "$game"
echo "$me: the first start made $game with its 38 links and reached the title"

# A saved game survives the next start, and the links are made anew (a stale one mended).
printf 'the player saved this game\n' >"$work/saved"
cp "$work/saved" "$game/gamesave.001"
rm "$game/────────.007"
ln -sf "$work/nowhere" "$game/quillenbrascott.pal"
run_game "$game" env -u XDG_DATA_HOME HOME="$home"
check_game_dir "$game"
cmp -s "$work/saved" "$game/gamesave.001" || fail "the second start changed gamesave.001"
echo "$me: the second start kept gamesave.001 and mended the links"

# XDG_DATA_HOME, when set, is where the game directory goes.
run_game "$work/data/quillenbrascott" env HOME="$home" XDG_DATA_HOME="$work/data"
check_game_dir "$work/data/quillenbrascott"
echo "$me: with XDG_DATA_HOME set the game directory is $work/data/quillenbrascott"
