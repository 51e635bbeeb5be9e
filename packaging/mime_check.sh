#!/bin/sh
# Builds a MIME database from our description alone and checks that the tool
# accepts it without an error and that it claims *.pln and *.fpl (and no *.xml).
set -eu
update_mime=$1
description=$2
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mkdir -p "$db/packages"
cp "$description" "$db/packages/fahrplan.xml"
meldungen=$("$update_mime" "$db" 2>&1)
# Only its note that the folder is not searched may come out.
if printf '%s\n' "$meldungen" | grep -qiE 'error|warning|unknown|invalid'; then
  echo "$meldungen"
  exit 1
fi
grep -qx '80:application/x-fahrplan-plan:\*.pln' "$db/globs2"
grep -qx '50:application/x-fpledit-timetable:\*.fpl' "$db/globs2"
grep -q 'jTrainGraph_timetable application/x-fpledit-timetable' "$db/XMLnamespaces"
! grep -q '\*\.xml' "$db/globs2"
