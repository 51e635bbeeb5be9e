#!/bin/sh
# mit_werkzeug.sh TOOL DEBIAN-PACKAGE ARGS...: runs TOOL ARGS..., or says why the
# test is skipped when the tool is not installed (scripts/setup installs it).
set -eu
werkzeug=$1
paket=$2
shift 2
if ! command -v "$werkzeug" >/dev/null 2>&1; then
  echo "SKIP: $werkzeug is not installed (Debian package $paket)"
  exit 0
fi
exec "$werkzeug" "$@"
