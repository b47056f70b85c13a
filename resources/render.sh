#!/usr/bin/env bash
# Renders the banner and the icon from their SVG sources. Run it after editing an SVG and
# commit the PNGs with it: the build uses the committed PNGs and never runs this script.
# The PNGs are opaque 24-bit RGB, as the window's picture and the application icon expect.
set -euo pipefail
cd "$(dirname "$0")"
# ImageMagick as Debian installs it, ahead of any other convert on the PATH.
export PATH="/usr/bin:$PATH"

render() { # <svg> <png> <width> <height>
  rsvg-convert --background-color=white --width="$3" --height="$4" "$1" \
    | convert png:- -background white -alpha remove -alpha off -strip -define png:color-type=2 "PNG24:$2"
}

render banner.svg banner.png 497 90
render banner.svg banner@2x.png 994 180
render icon.svg icon.png 32 32
