"""What the tests that drive the real program from outside share: a private X server, and a
tally of checks printed as they pass or fail."""

import os
import subprocess
import sys
import time

# How long to wait for the program to reach a state: generous, for a loaded machine.
WAIT = 15.0
# A first start on a fresh, loaded machine also fills the font and shader caches.
STARTUP = 60.0


def wait_for(predicate, timeout=WAIT, interval=0.05):
    """Polls until predicate() gives a true value or the time is up; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def focused_window(env):
    """The X window that holds the keyboard focus, as xdotool names it, or ""."""
    result = subprocess.run(["xdotool", "getwindowfocus"], env=env, capture_output=True, text=True, timeout=WAIT)
    return result.stdout.strip()


def copied_after(env, action):
    """Runs action (keys that copy something) and returns what it put on the clipboard. The
    clipboard first gets a marker, so that a copy that has not arrived yet is never taken for the
    text; None when nothing arrived."""
    marker = "\x01not copied yet"
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=marker, text=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT, check=True)
    action()

    def clipboard():
        text = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=env, capture_output=True,
                              text=True, timeout=WAIT).stdout
        return [text] if text != marker else None  # a list, so that an empty copy counts too
    copied = wait_for(clipboard)
    return copied[0] if copied else None


def first_window(find_window, process, title):
    """The program's first window, waited for while the program still runs; None when it has
    ended or STARTUP has passed."""
    found = wait_for(lambda: process.poll() is not None or find_window(title, timeout=1.0), timeout=STARTUP)
    return found if isinstance(found, str) else None


def why_no_window(process):
    """What the program did instead of showing its window: ended with a code and its error
    output, or still running. Stops the program."""
    running = process.poll() is None
    if running:
        process.kill()
    process.wait()
    err = process.stderr.read() if process.stderr else b""
    state = "still running" if running else f"ended with exit code {process.returncode}"
    text = (err or b"").decode(errors="replace").strip()[-2000:]
    return state + (f"; it wrote: {text}" if text else "")


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what, detail=""):
        if condition:
            self.passed += 1
            print(f"ok - {what}")
        else:
            self.failed += 1
            print(f"FAIL - {what}" + (f": {detail}" if detail else ""))
        sys.stdout.flush()
        return condition

    def equal(self, actual, expected, what):
        return self.check(actual == expected, what, f"got {actual!r}, expected {expected!r}")


class Xvfb:
    """A private X server on a display number it picks itself (-displayfd)."""

    def __init__(self, screen="1024x768x24", extra_args=()):
        self.screen = screen
        self.extra_args = list(extra_args)

    def __enter__(self):
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp"]
        self.process = subprocess.Popen(command + self.extra_args, pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
