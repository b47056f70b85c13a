#!/usr/bin/python3
"""Runs the real quorlin program as a Wayland client of a real weston that this test starts,
and drives it through AT-SPI, which works the same under Wayland.

- On weston's headless backend, a compositor without an input seat: the main window, the editor
  (whose empty line edit takes the focus and draws its cursor), the property sheet, and
  `--build` are driven through AT-SPI, and the program neither crashes nor prints anything.
- On weston's X11 backend inside the test's own Xvfb, which gives weston a seat: the maximise
  box of Qt's window frame is clicked with the pointer on each window of fixed size: the main
  window, the editor that `--build` opens, and a message box. Each is maximised by weston, comes
  back to its size and place, and the program goes on: the memo keeps what was typed through the
  seat's keyboard, the editor's OK still prints its string, the box's OK ends as it always did.

Each weston gets its own XDG_RUNTIME_DIR and socket, and is stopped whatever happens. Runs inside
a private D-Bus session (dbus-run-session) under Debian's /usr/bin/python3 (python3-pyatspi).

Usage: quorlin_wayland.py --program BIN --fixtures DIR [--screenshots DIR]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../support"))
sys.path.insert(0, os.path.join(here, "../accessibility"))
from xsession import Checks, Xvfb, wait_for  # noqa: E402
from quorlin_accessibility import (EDITOR_TITLE, MAIN_TITLE, SHEET_TITLE, Session, do_action,  # noqa: E402
                                   find, role, start_accessibility_bus, text_of)

# The X11 backend's output, which is also the whole Xvfb screen.
SCREEN = (1024, 768)
# Qt's own window frame under weston (the "bradient" decoration of Qt 6.4): a title bar 30 pixels
# high, the close box 18 pixels square, 8 pixels from the frame's right edge, and the maximise
# box 5 pixels to its left.
TITLE_BAR_MIDDLE = 15
CLOSE_BOX_FROM_RIGHT = 8 + 18 / 2
MAXIMISE_BOX_FROM_RIGHT = 8 + 18 + 5 + 18 / 2
PROTOCOL_LINE = re.compile(r"^\[\s*\d+\.\d+\] ")
# No on-screen keyboard: it would show under the window whenever a field has the focus.
WESTON_INI = """\
[core]
idle-time=0

[input-method]
path=

[shell]
background-color=0xff000000
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


class Weston:
    """A weston of its own: a private runtime folder, a socket name no other test uses, and the
    process stopped on leaving, whatever happened."""

    def __init__(self, work, backend, env, extra_args=()):
        self.runtime = tempfile.mkdtemp(prefix="weston-", dir=work)
        os.chmod(self.runtime, 0o700)
        self.socket = f"quorlin-{os.getpid()}-{os.path.basename(self.runtime)}"
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write(WESTON_INI)
        self.log = os.path.join(self.runtime, "weston.log")
        self.env = dict(env, XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.command = ["weston", f"--backend={backend}", f"--socket={self.socket}", f"--config={config}",
                        f"--log={self.log}", *extra_args]

    def __enter__(self):
        self.process = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        path = os.path.join(self.runtime, self.socket)
        if not wait_for(lambda: self.process.poll() is not None or os.path.exists(path), timeout=30) \
                or self.process.poll() is not None:
            self.__exit__()
            raise RuntimeError(f"weston did not start: {self.log_text()}")
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def log_text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def client_env(self, base):
        """The environment of a Wayland client of this weston: Qt picks Wayland on its own, as in
        a Wayland session."""
        env = {key: value for key, value in base.items()
               if not key.startswith("QT_") and key not in ("DISPLAY", "QT_IM_MODULE", "WAYLAND_SOCKET")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return env


class Program:
    """The program under test, as quorlin_accessibility's Session expects it. With a protocol
    log, libwayland writes every request and event to it (WAYLAND_DEBUG), and standard error
    goes there too."""

    def __init__(self, program, arguments, env, protocol_log=None):
        self.env = env
        self.protocol_log = protocol_log
        if protocol_log:
            env = dict(env, WAYLAND_DEBUG="client")
            err = open(protocol_log, "wb")
        else:
            err = subprocess.PIPE
        self.process = subprocess.Popen([program, *arguments], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=err)
        if protocol_log:
            err.close()

    def protocol(self):
        with open(self.protocol_log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def running(self):
        return self.process.poll() is None

    def finish(self, timeout=15):
        """Waits for the program to end (stopping it when it does not); exit code, out, err."""
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
        if self.protocol_log:
            # What the program itself wrote: every line that is not libwayland's "[time] message".
            err = "".join(line for line in self.protocol().splitlines(keepends=True)
                          if not PROTOCOL_LINE.match(line)).encode()
        return self.process.returncode, out.decode(errors="replace"), err.decode(errors="replace")

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.communicate()


def ended_well(checks, program, what, code=0, out=""):
    """Checks how the program ended: the exit code, what it printed, and nothing on standard error."""
    actual_code, actual_out, err = program.finish()
    checks.equal((actual_code, actual_out), (code, out), f"{what}: exit code and output")
    checks.equal(err, "", f"{what}: nothing on standard error")


def editor_controls(session, editor):
    field = session.control(editor, "text", "Connection string")
    return field, session.control(editor, "push button", "OK")


# --- Without a seat -----------------------------------------------------------------------------

def uses_text_input_protocol(program):
    """Whether Qt took the compositor's text-input protocol for its input method."""
    return re.search(r"-> wl_registry@\d+\.bind\(\d+, \"zwp_text_input_manager_v1\"", program.protocol()) is not None


def drive_without_seat(checks, pyatspi, options, weston, base_env, database, work):
    env = weston.client_env(base_env)
    program = Program(options.program, [], env, os.path.join(work, "no-seat.protocol"))
    session = Session(pyatspi, program)
    try:
        main = session.window(MAIN_TITLE)
        if not checks.check(main is not None, "no seat: the main window comes up on Wayland"):
            return
        memo = session.control(main, "text", "Built connection string")
        do_action(session.control(main, "push button", "Build database connection string"), "Press")
        editor = session.window(EDITOR_TITLE)
        if not checks.check(editor is not None, "no seat: the build button opens the editor"):
            return
        field, ok = editor_controls(session, editor)
        # The editor's empty line edit takes the focus and draws its cursor, which is where Qt 6.4
        # read through the missing seat and ended the program.
        checks.equal(text_of(field), "", "no seat: the editor opens on an empty connection string")
        time.sleep(1.5)  # a few blinks of its cursor
        checks.check(program.running(), "no seat: the program survives the empty field's cursor")

        do_action(session.control(editor, "push button", "Build..."), "Press")
        sheet = session.window(SHEET_TITLE)
        if checks.check(sheet is not None, "no seat: Build... opens the property sheet"):
            tabs = find(sheet, lambda n: role(n) == "page tab list")
            pages = [page.name for page in tabs if page is not None and role(page) == "page tab"]
            checks.equal(pages, ["Provider", "Connection", "Advanced", "All"], "no seat: the sheet's pages")
            do_action(session.control(sheet, "push button", "Cancel"), "Press")
            checks.check(session.gone(SHEET_TITLE), "no seat: Cancel closes the sheet")

        typed = f"Driver={{SQLite3}};Database={database}"
        field.queryEditableText().setTextContents(typed)
        do_action(ok, "Press")
        checks.check(session.gone(EDITOR_TITLE), "no seat: OK closes the editor")
        checks.equal(wait_for(lambda: text_of(memo) or None, timeout=5), typed, "no seat: OK fills the memo")
        checks.check(program.running(), "no seat: the program is still running")
        checks.check(not uses_text_input_protocol(program),
                     "no seat: Qt's compose input method stands in for the compositor's text input")
    finally:
        program.stop()

    # --build: the editor alone, whose OK prints the string.
    program = Program(options.program, ["--build", "DSN=pubs"], env)
    session = Session(pyatspi, program)
    try:
        editor = session.window(EDITOR_TITLE)
        if checks.check(editor is not None, "no seat: --build opens the editor alone"):
            field, ok = editor_controls(session, editor)
            checks.equal(text_of(field), "DSN=pubs", "no seat: --build puts its string in the field")
            do_action(ok, "Press")
            ended_well(checks, program, "no seat: --build's OK", 0, "DSN=pubs\n")
    finally:
        program.stop()


# --- With a seat: the maximise box ---------------------------------------------------------------

class Screen:
    """The Xvfb screen that weston's X11 backend fills, seen and touched as a user would."""

    def __init__(self, display, work):
        self.env = dict(os.environ, DISPLAY=display)
        self.shot = os.path.join(work, "screen.png")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=15,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def park_pointer(self):
        # weston draws the pointer on its output: in the bottom-right corner it covers no window.
        self.xdotool("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))

    def window_frame(self):
        """(x, y, width, height) of what is drawn on the black desktop: the one window with its
        frame, or None while nothing is."""
        subprocess.run(["import", "-window", "root", self.shot], env=self.env, check=True, timeout=15)
        info = subprocess.run(["convert", self.shot, "-crop", f"{SCREEN[0] - 40}x{SCREEN[1] - 40}+0+0",
                               "-bordercolor", "black", "-border", "1", "-fuzz", "2%", "-trim", "-format",
                               "%w %h %X %Y", "info:"], capture_output=True, text=True, timeout=15).stdout.split()
        if len(info) != 4:
            return None
        width, height, x, y = (int(value) for value in info)
        if width <= 1 or height <= 1:
            return None  # all black
        return (x - 1, y - 1, width, height)  # the border added one pixel on each side

    def settled_frame(self, timeout=10):
        """The window's frame once two looks a moment apart agree."""
        last = [None]

        def same_twice():
            now = self.window_frame()
            agreed = now if now is not None and now == last[0] else None
            last[0] = now
            return agreed
        return wait_for(same_twice, timeout=timeout, interval=0.3)

    def click(self, x, y):
        self.xdotool("mousemove", str(round(x)), str(round(y)), "click", "1")

    def press_maximise(self, frame):
        x, y, width, _ = frame
        self.click(x + width - MAXIMISE_BOX_FROM_RIGHT, y + TITLE_BAR_MIDDLE)
        self.park_pointer()

    def press_close(self, frame):
        x, y, width, _ = frame
        self.click(x + width - CLOSE_BOX_FROM_RIGHT, y + TITLE_BAR_MIDDLE)
        self.park_pointer()


def took_maximised_size(program):
    """Whether the window was maximised by weston to the whole output and took that size (in the
    protocol log: a configuration of the output's size with the maximised state, and then the
    window's geometry at that size), and when that was asked for."""
    log = program.protocol()
    asked = re.search(r"xdg_toplevel@\d+\.set_maximized\(\)", log)
    configured = asked and re.search(rf"xdg_toplevel@\d+\.configure\({SCREEN[0]}, {SCREEN[1]}, ", log[asked.end():])
    return bool(configured) and f"set_window_geometry(0, 0, {SCREEN[0]}, {SCREEN[1]})" in log[asked.end():]


def maximise_and_check(checks, screen, program, what):
    """Presses the maximise box of the program's one window; its frame on the screen before."""
    screen.park_pointer()
    before = screen.settled_frame()
    if not checks.check(before is not None, f"{what}: the window is on the screen"):
        return None
    screen.press_maximise(before)
    # weston maximises the window, and the window asks at once to be restored.
    checks.check(wait_for(lambda: not program.running() or took_maximised_size(program), timeout=10)
                 and program.running(), f"{what}: the maximise box maximises the window, which takes the size")
    time.sleep(0.5)  # time enough for weston to end a connection that broke the protocol
    errors = [line for line in program.protocol().splitlines() if "error" in line]
    checks.check(program.running(), f"{what}: the maximise box does not end the program", " / ".join(errors[-2:]))
    checks.equal(screen.settled_frame(), before, f"{what}: the window comes back to its size and place")
    return before


def drive_with_seat(checks, pyatspi, options, weston, base_env, screen, work):
    env = weston.client_env(base_env)
    program = Program(options.program, [], env, os.path.join(work, "main-window.protocol"))
    session = Session(pyatspi, program)
    try:
        main = session.window(MAIN_TITLE)
        if not checks.check(main is not None, "seat: the main window comes up on Wayland"):
            return
        memo = session.control(main, "text", "Built connection string")
        # Typed through the seat's keyboard into the memo, which has the focus at start.
        screen.park_pointer()
        frame = screen.settled_frame()
        if frame is None:
            checks.check(False, "seat: the main window is drawn on weston's output")
            return
        screen.click(frame[0] + frame[2] / 2, frame[1] + 40)  # the banner: activates the window
        screen.xdotool("type", "--delay", "40", "typed on Wayland")
        typed = wait_for(lambda: text_of(memo) == "typed on Wayland" and text_of(memo), timeout=10)
        checks.equal(typed or text_of(memo), "typed on Wayland", "seat: typed text lands in the memo")
        checks.check(uses_text_input_protocol(program),
                     "seat: Qt keeps the compositor's input method (its text-input protocol)")
        if options.screenshots:
            os.makedirs(options.screenshots, exist_ok=True)
            shutil.copyfile(screen.shot, os.path.join(options.screenshots, "wayland-main-window.png"))

        frame = maximise_and_check(checks, screen, program, "main window")
        checks.equal(text_of(memo) if program.running() else None, "typed on Wayland",
                     "main window: the memo keeps its text through the maximise box")
        # The same arithmetic finds the close box: proof that the box pressed above was the
        # maximise box of this frame. Closing ends the program as at any other time.
        if frame and program.running():
            screen.press_close(frame)
            ended_well(checks, program, "main window: the close box")
    finally:
        program.stop()

    program = Program(options.program, ["--build", "DSN=pubs"], env, os.path.join(work, "editor.protocol"))
    session = Session(pyatspi, program)
    try:
        editor = session.window(EDITOR_TITLE)
        if checks.check(editor is not None, "seat: --build opens the editor"):
            maximise_and_check(checks, screen, program, "editor")
            if program.running():
                field, ok = editor_controls(session, editor)
                checks.equal(text_of(field), "DSN=pubs", "editor: the field keeps its string")
                do_action(ok, "Press")
                ended_well(checks, program, "editor: OK after the maximise box", 0, "DSN=pubs\n")
    finally:
        program.stop()


def message_box_with_seat(checks, pyatspi, options, env, screen, work):
    """A message box has a fixed size too: the one that says a data-link file cannot be read."""
    broken = os.path.join(work, "broken.udl")
    with open(broken, "wb") as f:
        f.write(b"[oledb]\nnot a data-link file\n")
    program = Program(options.program, [broken], env, os.path.join(work, "message-box.protocol"))
    session = Session(pyatspi, program)
    try:
        box = session.window("quorlin", roles=("alert", "dialog"))
        if checks.check(box is not None, "seat: a file that cannot be read is said in a message box"):
            maximise_and_check(checks, screen, program, "message box")
            if program.running():
                do_action(session.control(box, "push button", "OK"), "Press")
                code, out, err = program.finish()
                checks.equal((code, out), (1, ""), "message box: OK after the maximise box ends as before, with 1")
                checks.check("broken.udl" in err and err.count("\n") == 1,
                             "message box: and standard error names the file, on one line", err)
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True, help="folder holding System/OLE DB/Data Links")
    parser.add_argument("--screenshots", help="folder for a screenshot of the window under weston")
    options = parser.parse_args()

    checks = Checks()
    work = tempfile.mkdtemp(prefix="quorlin-wayland-")
    try:
        base_env = dict(os.environ, XDG_DATA_DIRS=os.path.abspath(options.fixtures), LC_ALL="C.UTF-8")
        start_accessibility_bus()
        import pyatspi  # connects to the accessibility bus started above

        database = os.path.join(work, "test.db")
        open(database, "wb").close()
        with Weston(work, "headless-backend.so", base_env) as weston:
            drive_without_seat(checks, pyatspi, options, weston, base_env, database, work)

        with Xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24") as xvfb:
            screen = Screen(xvfb.display, work)
            x11 = dict(base_env, DISPLAY=xvfb.display)
            with Weston(work, "x11-backend.so", x11, ["--use-pixman", f"--width={SCREEN[0]}", f"--height={SCREEN[1]}"]) as weston:
                drive_with_seat(checks, pyatspi, options, weston, base_env, screen, work)
                message_box_with_seat(checks, pyatspi, options, weston.client_env(base_env), screen, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
