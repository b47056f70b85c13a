#!/bin/bash
# Stops the server that pg-start.sh started and removes its folder. Usage: pg-stop.sh INFO-FILE.
set -uo pipefail
info=$1
[ -f "$info" ] || exit 0
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
work=$(sed -n 's/^dir=//p' "$info")
if [ -n "$work" ] && [ -d "$work" ]; then
  as_server "$bindir/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$work"
fi
rm -f "$info"
