#!/usr/bin/env bash
# Brings translations/quorlin_<lang>.ts up to date with the sources: lupdate adds each new text
# (unfinished, for a translator), keeps every translation made, and drops texts that are gone.
# Run it after adding or changing a text, then translate what it marks unfinished:
#   scripts/update-translations.sh            # the .ts files in translations/
#   scripts/update-translations.sh DIR        # copies in DIR instead (the translation check uses this)
# Locations are left out, so the files change only when a text does.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/translations}
lupdate=${LUPDATE:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}
cd "$here"
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h,ui \
  app editor datalinks platform resources -ts "$dir"/quorlin_*.ts
