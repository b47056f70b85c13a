#!/bin/bash
# Stops the servers that mariadb-start.sh started and removes their folder.
# Usage: mariadb-stop.sh INFO-FILE.
set -uo pipefail
info=$1
[ -f "$info" ] || exit 0
work=$(sed -n 's/^dir=//p' "$info")
if [ -n "$work" ] && [ -d "$work" ]; then
  for pidfile in "$work"/*.pid; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$work"
fi
rm -f "$info"
