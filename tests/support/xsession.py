"""What the tests that drive the real program from outside share: a private X server, and a
tally of checks printed as they pass or fail."""

import ctypes
import os
import random
import select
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


# The exit code of a run that passed but left something out: CTest's SKIP_RETURN_CODE for these
# tests, so that the summary shows a skip as one and never as a pass.
SKIP_EXIT_CODE = 77


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.skipped = 0

    def skip(self, what, why):
        """Says that checks were left out, and why; the run then ends as skipped, not passed."""
        self.skipped += 1
        print(f"SKIP - {what}: {why}")
        sys.stdout.flush()

    def finish(self):
        """Prints the tally; returns the exit code: failed, skipped (SKIP_EXIT_CODE) or passed."""
        print(f"{self.passed} passed, {self.failed} failed, {self.skipped} skipped")
        if self.failed:
            return 1
        return SKIP_EXIT_CODE if self.skipped else 0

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
    """A private X server. Its display number is drawn at random from a high range and tried
    until one is free: the lowest free number, which -displayfd alone would pick, is the one a
    parallel suite, a container sharing the network namespace (the abstract socket
    @/tmp/.X11-unix/XN is not in /tmp) or a desktop is also likely to hold."""

    def __init__(self, screen="1024x768x24", extra_args=()):
        self.screen = screen
        self.extra_args = list(extra_args)

    def __enter__(self):
        numbers = random.Random()
        for _ in range(50):
            number = numbers.randrange(1000, 30000)
            read_end, write_end = os.pipe()
            command = ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", self.screen,
                       "-nolisten", "tcp"]
            self.process = subprocess.Popen(command + self.extra_args, pass_fds=(write_end,),
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            # The number comes back once the server listens; nothing comes when it gave up
            # because the display was taken.
            with os.fdopen(read_end) as reader:
                ready = reader.readline().strip()
            if ready == str(number):
                self.display = f":{number}"
                return self
            self.process.kill()
            self.process.wait()
        raise RuntimeError("Xvfb did not start on any of 50 display numbers")

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def _send_protocol(x11, display, window, protocol, *data):
    """Sends the window a WM_PROTOCOLS client message, as a window manager does; returns the
    WM_PROTOCOLS atom."""
    protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
    event = _Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, protocol, False)
    for i, value in enumerate(data, start=1):
        event.xclient.data[i] = value
    x11.XSendEvent(display, int(window), False, 0, ctypes.byref(event))
    x11.XFlush(display)
    return protocols


def _open_display(x11, env):
    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        raise RuntimeError(f"cannot open display {env['DISPLAY']}")
    return display


def close_window(env, window):
    """Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW)."""
    x11 = _xlib()
    display = _open_display(x11, env)
    try:
        _send_protocol(x11, display, window, b"WM_DELETE_WINDOW")
    finally:
        x11.XCloseDisplay(display)


_ping_serial = 0


def settled(env, window, timeout=WAIT):
    """Waits until the program owning window has read every input event sent before this call:
    it answers a _NET_WM_PING only once its event loop reaches the ping, which the X server
    queues behind the clicks and keys already sent. False when no answer came in time."""
    global _ping_serial
    _ping_serial += 1
    x11 = _xlib()
    display = _open_display(x11, env)
    try:
        root = x11.XDefaultRootWindow(display)
        # The answer goes to the root window for StructureNotify or SubstructureNotify, by version.
        x11.XSelectInput(display, root, (1 << 17) | (1 << 19))
        ping = x11.XInternAtom(display, b"_NET_WM_PING", False)
        # The "time" of the ping, which the answer carries back, tells this ping's answer apart.
        protocols = _send_protocol(x11, display, window, b"_NET_WM_PING", _ping_serial, int(window))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while x11.XPending(display):
                answer = _Event()
                x11.XNextEvent(display, ctypes.byref(answer))
                message = answer.xclient
                if (answer.type == 33 and message.message_type == protocols and message.data[0] == ping
                        and message.data[1] == _ping_serial):
                    return True
            select.select([x11.XConnectionNumber(display)], [], [], 0.05)
        return False
    finally:
        x11.XCloseDisplay(display)


class Desktop:
    """The user's hands and eyes on one display: xdotool's clicks and keys, each followed by a
    wait until the program has taken it, and xwininfo's and xclip's view of what it shows."""

    def __init__(self, env, design_size):
        self.env = env
        self.design_size = design_size  # the main window's layout as designed, for clicks by design point
        self.program_window = None  # the first window found, which answers for the whole program

    def settle(self):
        """Waits until the program has taken every click and key sent so far."""
        if self.program_window and not settled(self.env, self.program_window):
            raise RuntimeError("the program stopped answering")

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=WAIT)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def find_window(self, title, timeout=WAIT, takes_focus=False):
        """The visible window with the title, or None. A dialog takes the keyboard focus when it
        opens, and takes_focus waits for that; the first window does not while no window manager
        runs, and the first click activates it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).split()
            if found:
                self.program_window = self.program_window or found[-1]
                if takes_focus:
                    wait_for(lambda: focused_window(self.env) == found[-1], timeout=max(0.0, deadline - time.monotonic()))
                return found[-1]
            time.sleep(0.05)
        return None

    def window_gone(self, window, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if window not in self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split():
                return True
            time.sleep(0.05)
        return False

    def focus(self, window):
        # No window manager runs here: give the new window the keyboard as one would.
        self.run("xdotool", "windowfocus", "--sync", window, check=False)
        wait_for(lambda: focused_window(self.env) == window)

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        info = {}
        for line in self.run("xwininfo", "-id", window).splitlines():
            key, _, value = line.strip().partition(":")
            info[key] = value.strip()
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def click_at_design_point(self, window, point):
        """Clicks the point of the designed layout, wherever the scaled window puts it."""
        _, _, width, height = self.geometry(window)
        x = round(point[0] * width / self.design_size[0])
        y = round(point[1] * height / self.design_size[1])
        self.run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")
        self.settle()

    def keys(self, *names):
        self.run("xdotool", "key", "--delay", "40", *names)
        self.settle()

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)
        self.settle()

    def copied(self, *keys):
        """Presses keys that copy what has the focus; the clipboard's text, or None."""
        return copied_after(self.env, lambda: self.keys(*keys))

    def screenshot(self, window, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.run("import", "-window", window, path)
