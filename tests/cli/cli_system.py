#!/usr/bin/env python3
"""The real program's window-opening command line on a private Xvfb display: `quorlin --build
[STRING]` prints the editor's result on OK (and fails when it cannot) and nothing on Cancel,
`quorlin FILE.udl` opens the
property sheet on the file and leaves it as it was unless the user saves, Qt's -display option
picks the display, and a file that cannot be read is said in a box and on standard error."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xsession import Checks, Xvfb  # noqa: E402

TIMEOUT = 30


class Run:
    """One start of the program, its window found by title, answered with keys."""

    def __init__(self, program, arguments, env, stdout=subprocess.PIPE):
        self.env = env
        self.process = subprocess.Popen([program, *arguments], env=env, stdin=subprocess.DEVNULL,
                                        stdout=stdout, stderr=subprocess.PIPE, text=True)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def window(self, title):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()
            if found:
                time.sleep(0.5)  # let the first frame be painted and the focus settle
                return found[-1]
            if self.process.poll() is not None:
                return None
            time.sleep(0.05)
        return None

    def press(self, window, key):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--window", window, "--delay", "40", key)

    def why_no_window(self):
        """How the program stood when its window did not appear, and what it wrote."""
        code, out, err = self.finish()
        return f"exit code {code}, standard output {out!r}, standard error {err!r}"

    def finish(self):
        try:
            out, err = self.process.communicate(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
        return self.process.returncode, out, err


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True, help="the sheet's fixtures: odbc/ and links/")
    options = parser.parse_args()
    checks = Checks()
    work = tempfile.mkdtemp(prefix="quorlin-cli-")
    # Qt warns on standard error without a runtime folder; the checks want it clean.
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    try:
        with Xvfb() as xvfb:
            env = {k: v for k, v in os.environ.items()
                   if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
            env.update(DISPLAY=xvfb.display, ODBCSYSINI=os.path.join(options.fixtures, "odbc"),
                       ODBCINI=os.path.join(options.fixtures, "odbc", "user-odbc.ini"),
                       LANG="C.UTF-8", LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime)
            editor = "Database. ConnectionString"

            run = Run(options.program, ["--build", "DSN=pubs;UID=sa"], env)
            window = run.window(editor)
            checks.check(window is not None, "--build STRING opens the editor alone")
            if window:
                run.press(window, "Return")
            code, out, err = run.finish()
            checks.equal((code, out), (0, "DSN=pubs;UID=sa\n"), "OK prints the string and exits 0")
            checks.equal(err, "", "nothing on standard error")

            # The string OK gives is the whole result: a string that could not be written is no success.
            with open("/dev/full", "w") as full:
                run = Run(options.program, ["--build", "DSN=pubs"], env, stdout=full)
                window = run.window(editor)
                if window:
                    run.press(window, "Return")
                code, _, err = run.finish()
            checks.equal((code, err), (74, "quorlin: write error: No space left on device\n"),
                         "OK on a full disk says why on standard error and exits 74")

            run = Run(options.program, ["--build"], env)
            window = run.window(editor)
            checks.check(window is not None, "--build opens the editor on nothing")
            if window:
                run.press(window, "Escape")
            code, out, _ = run.finish()
            checks.equal((code, out), (1, ""), "Cancel prints nothing and exits 1")

            # Qt's own -display option picks the display, with DISPLAY unset.
            bare = {k: v for k, v in env.items() if k != "DISPLAY"}
            run = Run(options.program, ["-display", xvfb.display, "--build", "DRIVER={SQLite3}"], bare)
            run.env = env  # xdotool itself still needs the display
            window = run.window(editor)
            checks.check(window is not None, "-display DISPLAY opens the editor there")
            if window:
                run.press(window, "Return")
            code, out, _ = run.finish()
            checks.equal((code, out), (0, "DRIVER={SQLite3}\n"), "and OK prints the string")

            sample = os.path.join(options.fixtures, "links", "sample.udl")
            for key, expected_code, what in (("Escape", 1, "Cancel"), ("Return", 0, "OK without a change")):
                path = os.path.join(work, f"{key.lower()}.udl")
                shutil.copyfile(sample, path)
                run = Run(options.program, [path], env)
                window = run.window(f"{os.path.basename(path)} - Data Link Properties")
                checks.check(window is not None, f"FILE.udl opens the property sheet on the file ({what})",
                             "" if window else run.why_no_window())
                if window:
                    run.press(window, key)
                code, out, err = run.finish()
                checks.equal(code, expected_code, f"{what} exits {expected_code}")
                checks.equal(read(path), read(sample), f"{what} leaves the file as it was")

            broken = os.path.join(work, "broken.udl")
            with open(broken, "wb") as f:
                f.write(b"[oledb]\nnot a data-link file\n")
            run = Run(options.program, [broken], env)
            window = run.window("quorlin")
            checks.check(window is not None, "a file that cannot be read is said in a box")
            if window:
                run.press(window, "Return")
            code, out, err = run.finish()
            checks.equal(code, 1, "and the program exits 1")
            checks.check("broken.udl" in err and err.count("\n") == 1, "and says it on one line of standard error", err)
            checks.equal(read(broken), b"[oledb]\nnot a data-link file\n", "and the file is left as it was")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
