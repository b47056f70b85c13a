#!/usr/bin/env python3
"""The German and French catalogues are complete and current: lupdate, run over the sources into
copies of them (scripts/update-translations.sh), finds no text to add, none to drop and none
unfinished; every message has its translation, with the same placeholders as its source."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def problems_in(path):
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{os.path.basename(path)}: {name}: {source[:60]!r}"
            kind = translation.get("type")
            if kind in ("unfinished", "vanished", "obsolete"):
                found.append(f"{where} is {kind}")
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
            for form in forms:
                if not form.strip():
                    found.append(f"{where} has an empty translation")
                elif sorted(set(PLACEHOLDER.findall(form))) != sorted(set(PLACEHOLDER.findall(source))):
                    found.append(f"{where} has other placeholders: {form[:60]!r}")
    return found


def main():
    root = sys.argv[1]
    committed = sorted(f for f in os.listdir(os.path.join(root, "translations")) if f.endswith(".ts"))
    if set(committed) != {"quorlin_de.ts", "quorlin_fr.ts"}:
        print(f"FAIL - expected quorlin_de.ts and quorlin_fr.ts, found {committed}")
        return 1
    work = tempfile.mkdtemp(prefix="quorlin-ts-")
    try:
        for name in committed:
            shutil.copy(os.path.join(root, "translations", name), work)
        run = subprocess.run([os.path.join(root, "scripts", "update-translations.sh"), work],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"FAIL - lupdate failed: {run.stderr}")
            return 1
        found = []
        for name in committed:
            found += problems_in(os.path.join(work, name))
            with open(os.path.join(root, "translations", name), encoding="utf-8") as a, \
                    open(os.path.join(work, name), encoding="utf-8") as b:
                if a.read() != b.read():
                    found.append(f"{name} is not what lupdate makes of the sources: run scripts/update-translations.sh")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for problem in found:
        print(f"FAIL - {problem}")
    print(f"{len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
