#!/bin/sh
# man_check.sh PAGE [PROGRAM]: renders the man page with man's warnings on (any
# warning fails) and checks its sections; with PROGRAM, every switch that
# "PROGRAM --help" lists must be described in the page.
set -eu
page=$1
if ! command -v man >/dev/null 2>&1; then
  echo "SKIP: man is not installed (Debian packages man-db and groff-base)"
  exit 0
fi
warnungen=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnungen" ]; then
  echo "$page: $warnungen"
  exit 1
fi
text=$(LANG=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
for abschnitt in NAME ÜBERSICHT BESCHREIBUNG RÜCKGABEWERT DATEIEN UMGEBUNG BEISPIELE; do
  if ! printf '%s\n' "$text" | grep -q "^$abschnitt\$"; then
    echo "$page: section $abschnitt missing"
    exit 1
  fi
done
if [ $# -ge 2 ]; then
  quelle=$(sed 's/\\-/-/g' "$page")
  for schalter in $("$2" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! printf '%s\n' "$quelle" | grep -q -- "$schalter"; then
      echo "$page: $schalter of \"$2 --help\" is not described"
      exit 1
    fi
  done
fi
