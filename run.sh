#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorlin on your display.
# Without a display it starts Quorlin on a private Xvfb display, saves a screenshot and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" default
program="$here/build/default/bin/quorlin"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

shot="$here/screenshots/run-$(date +%Y%m%d-%H%M%S).png"
mkdir -p "$(dirname "$shot")"
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r display_number <&3
export DISPLAY=":$display_number"
"$program" &
program_pid=$!
trap 'kill $program_pid $xvfb_pid 2>/dev/null || true' EXIT
xdotool search --sync --onlyvisible --name "Quorlin database connection string builder" >/dev/null
sleep 1
import -window root "$shot"
echo "No display was available; Quorlin ran on a private Xvfb display ($DISPLAY)."
echo "Screenshot of its window: $shot"
