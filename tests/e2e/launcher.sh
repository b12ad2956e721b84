#!/bin/sh
# The launcher starts the program module in the directory it lives in, however it is
# reached: by its path, through a symbolic link (absolute or relative, from elsewhere),
# through a chain of links, from a directory whose name has blanks; and passes its
# arguments on. The module is a stand-in that tells where it runs and what it got.
#   sh tests/e2e/launcher.sh BUILD_DIR
set -u
me=launcher.sh
fail() {
  echo "$me: $*" >&2
  exit 1
}
[ $# -eq 1 ] || fail "usage: sh $me BUILD_DIR"
launcher="$1/game/quillenbrascott"
[ -x "$launcher" ] || fail "no launcher at $launcher"

work=$(mktemp -d "${TMPDIR:-/tmp}/quill-launcher.XXXXXX") || fail "no temporary directory"
trap 'rm -rf "$work"' EXIT
game="$work/the game"
mkdir "$game" "$work/bin" "$work/chain" "$work/elsewhere" || fail "cannot lay out $work"
cp "$launcher" "$game/quillenbrascott" || fail "cannot copy the launcher"
cat >"$game/quillenbrascott.bin" <<'STUB'
#!/bin/sh
printf '%s|' "$(pwd -P)" "$@"
STUB
chmod +x "$game/quillenbrascott.bin"
ln -s "$game/quillenbrascott" "$work/bin/absolute"
ln -s "../the game/quillenbrascott" "$work/bin/relative"
ln -s ../bin/relative "$work/chain/second"
ln -s second "$work/chain/third"

expected="$(cd "$game" && pwd -P)|one|two words|"
cd "$work/elsewhere" || fail "cannot enter $work/elsewhere"
for start in "$game/quillenbrascott" "$work/bin/absolute" "$work/bin/relative" \
  ../bin/relative "$work/chain/third" ../chain/third; do
  got=$("$start" one "two words") || fail "$start: the launcher failed"
  [ "$got" = "$expected" ] || fail "$start: the module ran as '$got', not '$expected'"
  echo "$me: $start starts the module in its own directory"
done

# Started by name from PATH, through a link in a PATH directory.
got=$(PATH="$work/bin:$PATH" relative one "two words") || fail "from PATH: the launcher failed"
[ "$got" = "$expected" ] || fail "from PATH: the module ran as '$got', not '$expected'"
echo "$me: found on PATH through a link, it starts the module in its own directory"
