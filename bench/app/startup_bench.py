#!/usr/bin/env python3
"""Start-up of the real quorlin program beside a bare Qt window with a button and a text box,
measured in the same run on the same private Xvfb display.

For each program and round: the time from starting the process to its first painted frame
(a pixel inside the window turns from the black root to the window's colours, read from the X
server), the processor time the process had used by then (user + system: less disturbed than
the wall time when other work shares the machine), and its peak resident memory (VmHWM) once
that frame is up. The programs
alternate, the first round of each only warms the caches, and the medians are printed.

With --linked, the program built with its windows linked in (the shape before they became a
library the program opens) runs in the same rounds, to weigh the two shapes.

Usage: startup_bench.py --program BIN --bare BIN [--linked BIN] [--rounds N]
"""

import argparse
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/support"))
from xsession import Xvfb  # noqa: E402

# Both windows open at 233,176; this point lies inside either one.
PROBE = (233 + 10, 176 + 10)
TIMEOUT = 20.0


class Screen:
    """Reads single pixels of the root window."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value

    def wait_for(self, condition, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition(self.pixel(*PROBE)):
                return True
            time.sleep(0.0005)
        return False

    def close(self):
        self.x11.XCloseDisplay(self.display)


def cpu_seconds(pid):
    """Processor time of all the process's threads so far, in nanoseconds' precision."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that has just ended
    return total / 1e9


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def measure(program, env, screen):
    """Seconds to the first painted frame, processor seconds by then and peak memory in KiB of
    one start of program."""
    if not screen.wait_for(lambda value: value == 0):
        raise RuntimeError("the probe point is not clear")
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not screen.wait_for(lambda value: value != 0):
            raise RuntimeError(f"{program} painted nothing")
        elapsed = time.perf_counter() - started
        cpu = cpu_seconds(process.pid)
        time.sleep(0.3)  # let the start settle before reading the peak
        return elapsed, cpu, peak_memory_kib(process.pid)
    finally:
        process.terminate()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the quorlin program")
    parser.add_argument("--bare", required=True, help="the bare window program")
    parser.add_argument("--linked", help="the program with its windows linked in")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()

    programs = {"quorlin": args.program, "bare window": args.bare}
    if args.linked:
        programs["linked"] = args.linked
    times = {name: [] for name in programs}
    cpu_times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    # -br: a black root, so any painted window pixel tells itself apart.
    with Xvfb(extra_args=["-br"]) as xvfb, tempfile.TemporaryDirectory(prefix="quorlin-bench-") as runtime:
        os.chmod(runtime, 0o700)
        env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
        env.update(DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        screen = Screen(xvfb.display)
        try:
            for round_number in range(args.rounds + 1):
                order = list(programs.items())
                if round_number % 2:
                    order.reverse()
                for name, program in order:
                    elapsed, cpu, peak = measure(program, env, screen)
                    if round_number > 0:
                        times[name].append(elapsed)
                        cpu_times[name].append(cpu)
                        memory[name].append(peak)
        finally:
            screen.close()

    print(f"Start-up to the first painted frame, {args.rounds} rounds each, same Xvfb display (medians)")
    for name in programs:
        print(f"  {name:12} {statistics.median(times[name]) * 1000:7.1f} ms"
              f"   processor {statistics.median(cpu_times[name]) * 1000:6.1f} ms"
              f"   peak memory {statistics.median(memory[name]) / 1024:6.1f} MiB")

    def ratio(values, name="quorlin", anchor="bare window"):
        return statistics.median(values[name]) / statistics.median(values[anchor])

    print(f"  quorlin / bare window: start-up {ratio(times):.2f}x (goal <= 1.2x), "
          f"processor {ratio(cpu_times):.2f}x, peak memory {ratio(memory):.2f}x (goal <= 1.2x)")
    if args.linked:
        print(f"  quorlin / linked:      start-up {ratio(times, anchor='linked'):.2f}x, "
              f"processor {ratio(cpu_times, anchor='linked'):.2f}x, peak memory {ratio(memory, anchor='linked'):.2f}x")
    print(f"  load average during the run: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    return 0


if __name__ == "__main__":
    sys.exit(main())
