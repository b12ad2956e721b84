#!/bin/sh
# The Debian package as a player's machine gets it: cpack builds it from the build
# directory, it is unpacked into a scratch root (no root rights needed), its files and
# dependencies are checked, and its launcher makes the player's own game directory of
# links and starts the game there, keeping an existing saved game untouched.
#   sh tests/install/package.sh BUILD_DIR
set -u
me=package.sh

fail() {
  echo "$me: $*" >&2
  exit 1
}

[ $# -eq 1 ] || fail "usage: sh $me BUILD_DIR"
build_dir=$(cd "$1" && pwd) || fail "no build directory $1"
for tool in cpack dpkg-deb od cmp; do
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
[ "$(field Maintainer)" = "Quillenbrascott project" ] || fail "the maintainer is '$(field Maintainer)'"
for needed in libsdl2-2.0-0 libstdc++6 libc6; do
  field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" ||
    fail "Depends does not name $needed: $(field Depends)"
done
echo "$me: Depends: $(field Depends)"

# The files, under the package's prefix /usr.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack the package"
usr=$work/root/usr
for f in bin/quillenbrascott bin/quillenbrascott-readme lib/quillenbrascott/quillenbrascott.bin; do
  { [ -f "$usr/$f" ] && [ -x "$usr/$f" ]; } || fail "no program $f in the package"
done
for f in quillenbrascott.pal ────────.000 ────────.016 ────────.033; do
  [ -f "$usr/share/quillenbrascott/$f" ] || fail "no $f in share/quillenbrascott"
done
pictures=$(find "$usr/share/quillenbrascott" -name '────────.0[0-3][0-9]' | wc -l)
[ "$pictures" -eq 34 ] || fail "$pictures pictures in share/quillenbrascott, not 34"
desktop=$usr/share/applications/quillenbrascott.desktop
[ -f "$desktop" ] || fail "no menu entry share/applications/quillenbrascott.desktop"
for line in Exec=quillenbrascott Icon=quillenbrascott Terminal=false; do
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
done
echo "$me: the programs, the 34 pictures, the palette, the menu entry and the icons are there"

# Runs the unpacked launcher through a link of its own (as from a bin folder of links), from
# another directory, on SDL's dummy drivers (the launcher and env exec, so the pid is the
# program's): at the title it waits for a key, so still
# running after a second and a half means the start-up check found every file. $1 is the
# game directory the program should be running in. Then ends it.
mkdir -p "$work/links" && ln -s "$usr/bin/quillenbrascott" "$work/links/quillenbrascott"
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
