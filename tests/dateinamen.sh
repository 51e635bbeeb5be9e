#!/bin/sh
# The command-line programs on files in a folder whose name Windows-1252 cannot
# hold, their settings in such a folder too: file names are the system's bytes.
#   dateinamen.sh BIN_DIR SOURCE_DIR
set -eu
bin=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
o="$tmp/Łódź 日本"
mkdir "$o"
export FAHRPLAN_CONFIG_DIR="$o/Einstellungen"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM || true
plan="$o/Fahrplan Łódź.pln"
cp "$src/samples/demo.pln" "$plan"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

"$bin/trassik" info "$plan" >"$tmp/info.txt" || fail "trassik info"
grep -q '^Züge: ' "$tmp/info.txt" || fail "trassik info: no summary"
rc=0
"$bin/trassik" check "$plan" >/dev/null || rc=$?
[ "$rc" -le 1 ] || fail "trassik check: exit $rc"
cp "$src/common/tests/data/import/strecke.fpl" "$o/Strecke 日本.fpl"
rc=0
"$bin/trassik" import "$o/Strecke 日本.fpl" "$o/Import Łódź.pln" 2>/dev/null || rc=$?
[ "$rc" -le 1 ] || fail "trassik import: exit $rc"
"$bin/trassik" info "$o/Import Łódź.pln" >/dev/null || fail "trassik info of the import"
"$bin/druck" --pdf "$o/Blatt 日本.pdf" "$plan" || fail "druck --pdf"
[ -s "$o/Blatt 日本.pdf" ] || fail "druck --pdf: no PDF"
echo "all passed"
