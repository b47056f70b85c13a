#!/usr/bin/env bash
# Checks the Debian package as a user meets it: its control data and contents, the desktop entry,
# AppStream metainfo and icons inside it, the data-link file type as a desktop sees it in a clean
# root of the package's own files, the manual page, the hardening of both programs and lintian's
# verdict; then, as root, installs it with apt-get, starts the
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

recommends() { # <package>: the Recommends field names it, as a whole name
  dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"
}

contains() { # <path>
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "./${1#/}"
}

png_size_is() { # <file> <size>
  [ "$(identify -format '%wx%h' "$1")" = "$2x$2" ]
}

screenshots_are_the_packages() { # <metainfo> <root>: each screenshot's address is a file the package gives
  local image
  for image in $(grep -o '<image>[^<]*</image>' "$1" | sed 's#<image>##; s#</image>##'); do
    case $image in
      file://*) [ -f "$2${image#file://}" ] || { echo "$image is not in the package"; return 1; } ;;
      *) echo "$image is not a file of the package"; return 1 ;;
    esac
  done
}

# The desktop's view of a root holding only the package's files and the system's MIME base: what
# a file is (through GIO, as GNOME and the file managers that use it decide) and what opens it.
clean_xdg() { # <root> <command...>
  local root=$1
  shift
  env -i PATH=/usr/bin:/bin HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share" \
    XDG_CONFIG_DIRS="$root/etc/xdg" XDG_DATA_DIRS="$root/usr/share" XDG_CURRENT_DESKTOP=GNOME "$@"
}

make_clean_root() { # <unpacked> <root>
  mkdir -p "$2/home" "$2/etc/xdg" "$2/usr/share/mime/packages" "$2/usr/share/applications"
  cp /usr/share/mime/packages/freedesktop.org.xml "$2/usr/share/mime/packages/"
  cp "$1"/usr/share/mime/packages/*.xml "$2/usr/share/mime/packages/"
  cp "$1"/usr/share/applications/*.desktop "$2/usr/share/applications/"
  update-mime-database "$2/usr/share/mime" && update-desktop-database "$2/usr/share/applications"
}

is() { # <expected> <command...>: the command prints exactly the expected line
  local expected=$1 actual
  shift
  actual=$("$@" 2>&1)
  [ "$actual" = "$expected" ] || { echo "got \"$actual\", expected \"$expected\""; return 1; }
}

man_page_reads() { # <manual page>: man formats it without a warning and it holds each form and the exit codes
  local text
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$1" 2>&1 >/dev/null) || return 1
  [ -z "$text" ] || { echo "$text"; return 1; }
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$1" 2>/dev/null | col -b)
  for part in "quorlin --build" "convert --to FORM" "test [--password-stdin]" "drivers" "64" "QT_QPA_PLATFORM"; do
    grep -qF -- "$part" <<<"$text" || { echo "the manual page lacks \"$part\""; return 1; }
  done
}

# --- What the package says and holds -----------------------------------------------------------
check "the package is named quorlin" test "$(dpkg-deb -f "$deb" Package)" = quorlin
for package in qt6-qpa-plugins unixodbc odbcinst libsqliteodbc libqt6widgets6 libqt6gui6 libqt6core6 libodbc2 libstdc++6; do
  check "it depends on $package" depends_on "$package"
done
# Qt's Wayland platform: without it a Wayland session runs the program through XWayland.
check "it recommends qt6-wayland" recommends qt6-wayland
# The program's windows: a private library in the package's own folder under the library folder.
window_library=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quorlin/libquorlin-gui.so
for path in /usr/bin/quorlin /usr/libexec/quorlin/quorlin-odbc-test "$window_library" \
            /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            /usr/share/mime/packages/$app_id.xml /usr/share/man/man1/quorlin.1.gz \
            /usr/share/doc/quorlin/copyright /usr/share/doc/quorlin/changelog.Debian.gz \
            /usr/share/lintian/overrides/quorlin; do
  check "it installs $path" contains "$path"
done
check "nothing is installed under /usr/local" bash -c "! dpkg-deb -c '$deb' | grep -q ' ./usr/local/'"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked" "$unpacked.root"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop=$unpacked/usr/share/applications/$app_id.desktop
metainfo=$unpacked/usr/share/metainfo/$app_id.metainfo.xml
check "desktop-file-validate passes" desktop-file-validate "$desktop"
check "appstreamcli validate passes" appstreamcli validate --no-net "$metainfo"
check "the desktop entry starts the installed program on the file it is given" grep -qx 'Exec=quorlin %f' "$desktop"
check "the desktop entry offers Quorlin for data-link files" grep -qx 'MimeType=application/x-oledb-data-link;' "$desktop"
check "the metainfo launches that desktop entry" grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the metainfo names the licence" grep -q '<project_license>MIT</project_license>' "$metainfo"
check "the metainfo names the home page" grep -q '<url type="homepage">https://' "$metainfo"
check "every screenshot of the metainfo is a file of the package" screenshots_are_the_packages "$metainfo" "$unpacked"
check "the copyright file is machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$unpacked/usr/share/doc/quorlin/copyright"
check "the changelog is for this version" \
  bash -c "zcat '$unpacked/usr/share/doc/quorlin/changelog.Debian.gz' | head -1 | grep -qF \"quorlin ($(dpkg-deb -f "$deb" Version))\""
check "the manual page reads, with each form and the exit codes" man_page_reads "$unpacked/usr/share/man/man1/quorlin.1.gz"
# Control-flow protection is not among Debian 12's default hardening flags, and hardening-check
# misses the build's endbr64 instructions, so it is not asked for. The helper calls no function
# whose fortified form needs a size known at compile time, which hardening-check counts as a
# failure; that it was built with _FORTIFY_SOURCE shows in the one checked call it does make.
check "hardening-check passes on /usr/bin/quorlin" hardening-check --nocfprotection "$unpacked/usr/bin/quorlin"
# The window library is built with the same flags, but each call it makes to a libc function
# with a fortified form either has a size the compiler cannot know or one it proves safe, so no
# checked call is left for hardening-check to find: the same exception as the helper's.
check "hardening-check passes on the window library, fortification aside" \
  hardening-check --nocfprotection --nofortify "$unpacked$window_library"
check "the program itself links no widget library" \
  bash -c "! readelf -d '$unpacked/usr/bin/quorlin' | grep -E 'NEEDED.*libQt6(Widgets|Gui)'"
check "hardening-check passes on the helper, fortification aside" \
  hardening-check --nocfprotection --nofortify "$unpacked/usr/libexec/quorlin/quorlin-odbc-test"
check "the helper was built with _FORTIFY_SOURCE" \
  bash -c "nm -D '$unpacked/usr/libexec/quorlin/quorlin-odbc-test' | grep -v __stack_chk_fail | grep -q '_chk@'"
check "lintian finds no error and no warning" lintian --fail-on error,warning --allow-root "$deb"

# A data-link file is known by its name and, renamed, by its first bytes; Quorlin opens it.
root=$unpacked.root
check "a clean root takes the package's MIME type and desktop entry" make_clean_root "$unpacked" "$root"
cp "$here/tests/data/sheet/links/sample.udl" "$root/home/pubs.udl"
cp "$here/tests/data/sheet/links/sample.udl" "$root/home/pubs.link"
check "xdg-mime knows a .udl file" is application/x-oledb-data-link clean_xdg "$root" xdg-mime query filetype "$root/home/pubs.udl"
check "xdg-mime knows a data-link file by its first bytes" \
  is application/x-oledb-data-link clean_xdg "$root" xdg-mime query filetype "$root/home/pubs.link"
check "xdg-mime opens data-link files with Quorlin" \
  is "$app_id.desktop" clean_xdg "$root" xdg-mime query default application/x-oledb-data-link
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
  check "man quorlin shows the installed manual page" bash -c "MANPAGER=cat man quorlin 2>/dev/null | grep -q 'quorlin --build'"
  cp "$here/tests/data/sheet/links/sample.udl" "$unpacked/installed.udl"
  check "the installed system knows a .udl file" \
    is application/x-oledb-data-link env XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$unpacked/installed.udl"
  check "the package and what it pulled in are purged again" \
    env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q quorlin $pulled_in
  check "the machine holds the same packages as before" \
    diff "$before" <(dpkg-query -W -f='${Package}\n' | sort)
  rm -f "$before"
fi

# A skipped install is said where a reader looks first: in the closing line.
echo "$passed passed, $failed failed${skipped:+; install, start and removal NOT checked: $skipped}"
[ "$failed" -eq 0 ]
