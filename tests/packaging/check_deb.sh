#!/usr/bin/env bash
# Checks the Debian package as a user meets it: its control data and contents, the desktop entry,
# AppStream metainfo and icons inside it; then, as root, installs it with apt-get, starts the
# installed /usr/bin/quorlin under Xvfb, builds and tests a SQLite connection in it through
# AT-SPI, and purges the package again (with anything the install pulled in), so the machine is
# left as it was found. A quorlin that was installed before is left alone, and so is the install
# part when not run as root: both are said, never passed over in silence.
#
# Usage: tests/packaging/check_deb.sh PACKAGE.deb
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(realpath "${1:?usage: check_deb.sh PACKAGE.deb}")
app_id=org.quorlin.Quorlin
passed=0
failed=0

check() { # <what> <command...>
  local what=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok - $what"
  else
    failed=$((failed + 1))
    echo "FAIL - $what"
    [ -n "$output" ] && sed 's/^/    /' <<<"$output"
  fi
}

depends_on() { # <package>: the Depends field names it, as a whole name
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"
}

contains() { # <path>
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "./${1#/}"
}

png_size_is() { # <file> <size>
  [ "$(identify -format '%wx%h' "$1")" = "$2x$2" ]
}

screenshots_are_the_readmes() { # <metainfo>: each screenshot is in docs/screenshots and shown in the README
  local names
  names=$(grep -o '<image>[^<]*</image>' "$1" | sed 's#</image>##; s#.*/##')
  [ -n "$names" ] || { echo "no screenshots"; return 1; }
  for name in $names; do
    [ -f "$here/docs/screenshots/$name" ] || { echo "docs/screenshots/$name is missing"; return 1; }
    grep -q "(docs/screenshots/$name)" "$here/README.md" || { echo "the README does not show $name"; return 1; }
  done
}

# --- What the package says and holds -----------------------------------------------------------
check "the package is named quorlin" test "$(dpkg-deb -f "$deb" Package)" = quorlin
for package in qt6-qpa-plugins unixodbc odbcinst libsqliteodbc libqt6widgets6 libqt6gui6 libqt6core6 libodbc2 libstdc++6; do
  check "it depends on $package" depends_on "$package"
done
for path in /usr/bin/quorlin /usr/libexec/quorlin/quorlin-odbc-test \
            /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
  check "it installs $path" contains "$path"
done
check "nothing is installed under /usr/local" bash -c "! dpkg-deb -c '$deb' | grep -q ' ./usr/local/'"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop=$unpacked/usr/share/applications/$app_id.desktop
metainfo=$unpacked/usr/share/metainfo/$app_id.metainfo.xml
check "desktop-file-validate passes" desktop-file-validate "$desktop"
check "appstreamcli validate passes" appstreamcli validate --no-net "$metainfo"
check "the desktop entry starts the installed program" grep -qx 'Exec=quorlin' "$desktop"
check "the metainfo launches that desktop entry" grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the metainfo shows the README's screenshots" screenshots_are_the_readmes "$metainfo"
for size in 16 22 24 32 48 64 128 256; do
  check "the ${size}x${size} icon is drawn at that size" \
    png_size_is "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" "$size"
done

# --- Installed with apt-get, started, used, removed --------------------------------------------
run_installed_program() {
  dbus-run-session -- /usr/bin/python3 "$here/tests/accessibility/quorlin_accessibility.py" \
    --program /usr/bin/quorlin --expected "$here/tests/data/accessibility/controls.tsv" \
    --fixtures "$here/tests/data/accessibility" --sheet
}

skipped=
if [ "$(id -u)" -ne 0 ]; then
  skipped="installing the package needs root; run this as root to install, start and remove it"
elif dpkg-query -W -f='${Status}' quorlin 2>/dev/null | grep -q 'install ok installed'; then
  skipped="a quorlin package is installed already, and this check does not touch it"
else
  before=$(mktemp)
  dpkg-query -W -f='${Package}\n' | sort >"$before"
  check "apt-get installs the package with its dependencies" \
    env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
  pulled_in=$(comm -13 "$before" <(dpkg-query -W -f='${Package}\n' | sort) | grep -vx quorlin | tr '\n' ' ')
  echo "# the install pulled in: ${pulled_in:-nothing else}"
  check "the installed program starts under Xvfb, builds a string and tests a SQLite connection" run_installed_program
  check "the package and what it pulled in are purged again" \
    env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q quorlin $pulled_in
  check "the machine holds the same packages as before" \
    diff "$before" <(dpkg-query -W -f='${Package}\n' | sort)
  rm -f "$before"
fi

# A skipped install is said where a reader looks first: in the closing line.
echo "$passed passed, $failed failed${skipped:+; install, start and removal NOT checked: $skipped}"
[ "$failed" -eq 0 ]
