#!/usr/bin/env python3
"""Drives the real quorlin program on a private Xvfb display, from outside, as a user would:
real clicks and keys through xdotool, the memo read through the clipboard with xclip, the
window's geometry read with xwininfo. There is no window manager on the display, so nothing
but the program itself decides its size.

Usage: quorlin_system.py --program BIN --fixtures DIR [--screenshots DIR]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
import xsession  # noqa: E402
from xsession import Checks, Xvfb, close_window, first_window, why_no_window  # noqa: E402

MAIN_TITLE = "Quorlin database connection string builder"
EDITOR_TITLE = "Database. ConnectionString"
# The main window's layout as designed (120 dpi, text height 16): panel 505 x 241, the button
# at 136,104 241x25, the memo at 16,136 473x89. The window scales as a whole, so a point given
# as a fraction of the design stays on the same control at any scale.
DESIGN_SIZE = (505, 241)
BUTTON_CENTRE = (136 + 241 / 2, 104 + 25 / 2)
MEMO_CENTRE = (16 + 473 / 2, 136 + 89 / 2)
BANNER_POINT = (252, 20)
# Xvfb reports 96 dpi, so the 13-pixel font becomes 10 pixels; DejaVu Sans (fontconfig's
# sans-serif here) measures "0" at 12 pixels, and every edge scales by 12/16:
# 505 * 0.75 = 378.75 -> 379, 241 * 0.75 = 180.75 -> 181.
EXPECTED_SIZE = (379, 181)
EXPECTED_POSITION = (233, 176)
SCREEN_SIZE = (1024, 768)


class Desktop(xsession.Desktop):
    def __init__(self, env):
        super().__init__(env, DESIGN_SIZE)

    def title(self, window):
        return self.run("xdotool", "getwindowname", window).rstrip("\n")

    def resize(self, window, width, height, settle_on):
        """Asks the X server for another size, then returns the size the window settles on,
        waiting a while for it to become settle_on."""
        self.run("xdotool", "windowsize", window, str(width), str(height))
        deadline = time.monotonic() + 3.0
        while True:
            time.sleep(0.1)
            size = self.geometry(window)[2:]
            if size == settle_on or time.monotonic() > deadline:
                return size

    def memo_text(self, window):
        """Selects the memo's whole text and copies it, as a user would."""
        self.click_at_design_point(window, MEMO_CENTRE)
        return self.copied("ctrl+a", "ctrl+c")

    def close(self, window):
        close_window(self.env, window)


def press_build(desktop, checks, window, what):
    """Clicks the build button and returns the editor's window, or None."""
    desktop.click_at_design_point(window, BUTTON_CENTRE)
    editor = desktop.find_window(EDITOR_TITLE, takes_focus=True)
    checks.check(editor is not None, f"{what}: a press opens the editor titled \"{EDITOR_TITLE}\"")
    return editor


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True, help="folder holding System/OLE DB/Data Links")
    parser.add_argument("--screenshots", help="folder for main-window.png and editor.png")
    parser.add_argument("--scale", type=int, default=1,
                        help="QT_SCALE_FACTOR for the program, on a screen with as many times the pixels")
    args = parser.parse_args()
    # At scale N the logical layout is the one above, and every size and place on the X server
    # is N times as large.
    expected_size = (EXPECTED_SIZE[0] * args.scale, EXPECTED_SIZE[1] * args.scale)
    expected_position = (EXPECTED_POSITION[0] * args.scale, EXPECTED_POSITION[1] * args.scale)
    screen_size = (SCREEN_SIZE[0] * args.scale, SCREEN_SIZE[1] * args.scale)

    data_link_directory = os.path.join(os.path.abspath(args.fixtures), "System/OLE DB/Data Links")
    checks = Checks()
    with Xvfb(f"{screen_size[0]}x{screen_size[1]}x24") as xvfb, tempfile.TemporaryDirectory(prefix="quorlin-system-") as runtime:
        os.chmod(runtime, 0o700)
        env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
        env.update(DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_DIRS=os.path.abspath(args.fixtures), LC_ALL="C.UTF-8")
        if args.scale != 1:
            env["QT_SCALE_FACTOR"] = str(args.scale)
        desktop = Desktop(env)
        # Started without arguments, as the desktop menu starts it. (A file or an option now has a
        # meaning of its own; tests/cli covers those.)
        program = subprocess.Popen([args.program], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = first_window(desktop.find_window, program, MAIN_TITLE)
            if not checks.check(window is not None, "the main window appears",
                                "" if window else why_no_window(program)):
                return 1

            # Title, place and size.
            checks.equal(desktop.title(window), MAIN_TITLE, "window title")
            x, y, width, height = desktop.geometry(window)
            checks.equal((x, y), expected_position, "the window opens at 233,176, unscaled")
            checks.equal((width, height), expected_size, "the client area wraps the scaled panel")
            hints = desktop.run("xprop", "-id", window, "WM_NORMAL_HINTS", "_NET_WM_ICON")
            fitting = f"{expected_size[0]} by {expected_size[1]}"
            checks.check(f"minimum size: {fitting}" in hints and f"maximum size: {fitting}" in hints,
                         "the window tells a window manager that the fitting size is its only size")
            checks.check("Icon (32 x 32)" in hints, "the window carries the 32 x 32 application icon")

            # The memo has the focus from the start: a click on the banner only activates the
            # window, and what is typed then lands in the memo; Enter starts a new line.
            desktop.click_at_design_point(window, BANNER_POINT)
            desktop.type("typed by hand")
            desktop.keys("Return")
            desktop.type("second line")
            checks.equal(desktop.memo_text(window), "typed by hand\nsecond line",
                         "typed text and Enter land in the memo")

            # A resize asked for from outside, and a maximise simulated the only way there is
            # without a window manager (a request for the whole screen), give way to the fit.
            checks.equal(desktop.resize(window, 700 * args.scale, 500 * args.scale, expected_size), expected_size,
                         "a user resize is replaced by the fitting size")
            checks.equal(desktop.resize(window, *screen_size, expected_size), expected_size,
                         "a maximise-sized request is replaced too")

            # OK with a typed connection string; the memo's own text is never offered.
            editor = press_build(desktop, checks, window, "first press")
            if editor:
                if args.screenshots:
                    desktop.screenshot(editor, os.path.join(args.screenshots, "editor.png"))
                desktop.type("DSN=pubs;UID=sa")
                desktop.keys("Return")
                checks.check(desktop.window_gone(editor), "Enter closes the editor with OK")
                checks.equal(desktop.memo_text(window), "DSN=pubs;UID=sa", "OK puts the typed string into the memo")

            # Cancel empties the memo: after Esc, one typed character is all the memo holds.
            editor = press_build(desktop, checks, window, "second press")
            if editor:
                desktop.keys("Escape")
                checks.check(desktop.window_gone(editor), "Esc closes the editor")
                desktop.click_at_design_point(window, MEMO_CENTRE)
                desktop.type("X")
                checks.equal(desktop.memo_text(window), "X", "Cancel empties the memo")

            # A data-link name typed into the list gives the file-name form in the directory.
            editor = press_build(desktop, checks, window, "third press")
            if editor:
                desktop.keys("alt+l")
                desktop.type("pubs.udl")
                desktop.keys("Return")
                checks.check(desktop.window_gone(editor), "OK closes the editor")
                checks.equal(desktop.memo_text(window), f"FILE NAME={data_link_directory}/pubs.udl",
                             "a typed data-link name gives FILE NAME= + directory + / + name")
                if args.screenshots:
                    desktop.click_at_design_point(window, MEMO_CENTRE)
                    desktop.keys("ctrl+End")
                    desktop.screenshot(window, os.path.join(args.screenshots, "main-window.png"))

            # Typing into the list completes from it: the typed text keeps its case, the rest is the item's.
            editor = press_build(desktop, checks, window, "fourth press")
            if editor:
                desktop.keys("alt+l")
                desktop.type("no")
                desktop.keys("Return")
                checks.check(desktop.window_gone(editor), "Enter after a completion closes the editor")
                checks.equal(desktop.memo_text(window), f"FILE NAME={data_link_directory}/northwind.udl",
                             "typing 'no' completes to the listed Northwind.udl")

            # Closing the window ends the program with exit code 0, saying nothing.
            desktop.close(window)
            try:
                exit_code = program.wait(timeout=xsession.WAIT)
            except subprocess.TimeoutExpired:
                exit_code = None
            checks.equal(exit_code, 0, "closing the window exits with code 0")
            out, err = program.communicate()
            checks.equal(out, b"", "nothing is written to standard output")
            checks.equal(err, b"", "nothing is written to standard error")
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()

    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
