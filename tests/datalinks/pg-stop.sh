#!/bin/bash
# Stops the servers that pg-start.sh started and removes its folder. Usage: pg-stop.sh INFO-FILE.
set -uo pipefail
info=$1
[ -f "$info" ] || exit 0
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
work=$(sed -n 's/^dir=//p' "$info")
if [ -n "$work" ] && [ -d "$work" ]; then
  for datadir in $(sed -n 's/^datadir=//p' "$info"); do
    as_server "$bindir/pg_ctl" -D "$datadir" -m immediate -w stop >/dev/null 2>&1
  done
  rm -rf "$work"
fi
rm -f "$info"
