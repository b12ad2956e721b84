#!/bin/sh
# Starts the installed Quillenbrascott (PREFIX/games/quillenbrascott). The game runs in a game
# directory of the player's own, $XDG_DATA_HOME/quillenbrascott (~/.local/share/quillenbrascott),
# which holds links to the installed files and the player's saved game, gamesave.001: every
# user keeps a saved game of their own, and an update or an uninstall never touches it.
set -u

fail() {
  echo "quillenbrascott: $*" >&2
  exit 1
}

# PREFIX is the directory above the real file of this script (the links followed), so the
# same files work under /usr, /usr/local or any other prefix.
self=$0
hops=0
while [ -L "$self" ]; do
  [ $hops -lt 40 ] || fail "too many links at $0"
  link=$(readlink "$self") || fail "cannot read the link $self"
  case $link in
    /*) self=$link ;;
    *) self=$(dirname "$self")/$link ;;
  esac
  hops=$((hops + 1))
done
prefix=$(cd "$(dirname "$self")/.." && pwd -P) || fail "cannot find the installation of $0"
programs=$prefix/lib/quillenbrascott
data=$prefix/share/quillenbrascott
[ -x "$programs/quillenbrascott.bin" ] || fail "no program module in $programs"

# The base directory rules: an unset, empty or relative XDG_DATA_HOME means the default.
case ${XDG_DATA_HOME:-} in
  /*) base=$XDG_DATA_HOME ;;
  *)
    [ -n "${HOME:-}" ] || fail "neither XDG_DATA_HOME nor HOME is set"
    base=$HOME/.local/share
    ;;
esac
game=$base/quillenbrascott
mkdir -p "$game" || fail "cannot make the game directory $game"

# The links are made anew on every start, so they follow the installation wherever it went
# (an update, another prefix). gamesave.001 is the player's own and is left alone.
link_to() {
  if [ -d "$game/$2" ] && [ ! -L "$game/$2" ]; then rm -rf "${game:?}/$2"; fi
  ln -sfn "$1" "$game/$2" || fail "cannot link $game/$2 to $1"
}
link_to "$prefix/games/quillenbrascott" quillenbrascott
link_to "$programs/quillenbrascott.bin" quillenbrascott.bin
link_to "$prefix/games/quillenbrascott-readme" quillenbrascott-readme
link_to "$data/quillenbrascott.pal" quillenbrascott.pal
for n in 000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 \
  017 018 019 020 021 022 023 024 025 026 027 028 029 030 031 032 033; do
  link_to "$data/────────.$n" "────────.$n"
done

cd "$game" || fail "cannot enter the game directory $game"
exec ./quillenbrascott.bin "$@"
