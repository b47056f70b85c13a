#!/usr/bin/env python3
"""Fails when CTest skipped a test that must run on the project's machine.

Usage: check_skips.py JUNIT_FILE ALLOWED_FILE

JUNIT_FILE is what `ctest --output-junit` wrote; ALLOWED_FILE lists the tests that may skip (one
CTest name a line, then a tab and the reason; # starts a comment). Each other skipped test is
named with the lines in which it said what it skipped, and the exit code is 1.
"""

import sys
import xml.etree.ElementTree as ElementTree


def allowed_names(path):
    names = set()
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.strip() and not line.startswith("#"):
                names.add(line.split("\t", 1)[0].strip())
    return names


def skip_lines(output):
    """What a test said about its skips: QTest's "SKIP   :" lines, the system tests' "SKIP -"."""
    return [line for line in output.splitlines() if line.startswith(("SKIP   :", "SKIP - "))]


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    junit, allowed_file = sys.argv[1:]
    allowed = allowed_names(allowed_file)
    unexpected = []
    try:
        cases = list(ElementTree.parse(junit).getroot().iter("testcase"))
    except (OSError, ElementTree.ParseError) as error:
        print(f"cannot read CTest's report {junit}: {error}", file=sys.stderr)
        return 2
    for case in cases:
        if case.find("skipped") is None or case.get("name") in allowed:
            continue
        output = case.findtext("system-out") or ""
        unexpected.append((case.get("name"), skip_lines(output)))
    for name, lines in unexpected:
        print(f"{name} skipped, and it must run here:", file=sys.stderr)
        for line in lines or ["(it said nothing about what it skipped)"]:
            print(f"    {line}", file=sys.stderr)
    if unexpected:
        print(f"{len(unexpected)} test(s) skipped that {allowed_file} does not allow to skip", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
