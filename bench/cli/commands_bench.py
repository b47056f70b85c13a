#!/usr/bin/env python3
"""The headless commands of quorlin beside the system's own tools, in one run.

Each row pairs a quorlin command with its anchor: --version and convert with a Qt Core program
that prints one line (built with the same hardening), test with isql -b on the same SQLite
database through a data source, drivers with odbcinst -q -d: once with what it keeps between
runs (the warm-up round fills it), once with nothing kept. Both sides of a row read the same
ODBC configuration (a private copy of the system's driver list, with one data source added).
The rounds alternate ours and the anchor, the first round only warms the caches, and the
medians of the wall time and of the processor time (user + system, less disturbed when other
work shares the machine) are printed with the machine's load before and after.

The last row is no command of ours but the floor under all of them: a program that links Qt Core
and ends at once, beside odbcinst.

Usage: commands_bench.py --program BIN --core-line BIN --core-only BIN [--rounds N]
"""

import argparse
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time


def load_average():
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


def system_driver_list():
    """The odbcinst.ini that unixODBC reads when ODBCSYSINI is not set."""
    output = subprocess.run(["odbcinst", "-j"], capture_output=True, text=True, check=True,
                            env={k: v for k, v in os.environ.items() if k not in ("ODBCSYSINI", "ODBCINI")})
    for line in output.stdout.splitlines():
        if line.startswith("DRIVERS"):
            return line.split(":", 1)[1].strip()
    raise RuntimeError("odbcinst -j names no driver list")


def run_once(command, env):
    """Wall seconds and processor seconds of one run of command; its output is thrown away."""
    started = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} ended with {process.returncode}")
    return elapsed, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the quorlin program")
    parser.add_argument("--core-line", required=True, help="the Qt Core program that prints a line")
    parser.add_argument("--core-only", required=True,
                        help="a program that links Qt Core and ends at once: the floor of any command")
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()
    for tool in ("isql", "odbcinst"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (unixodbc, odbcinst)", file=sys.stderr)
            return 2

    with tempfile.TemporaryDirectory(prefix="quorlin-bench-") as folder:
        database = os.path.join(folder, "bench.db")
        sqlite3.connect(database).close()
        shutil.copy(system_driver_list(), os.path.join(folder, "odbcinst.ini"))
        with open(os.path.join(folder, "odbc.ini"), "w") as data_sources:
            data_sources.write(f"[bench]\nDriver=SQLite3\nDatabase={database}\n")
        env = dict(os.environ, ODBCSYSINI=folder, ODBCINI=os.path.join(folder, "user-odbc.ini"),
                   XDG_CACHE_HOME=os.path.join(folder, "cache"), LC_ALL="C.UTF-8", LANGUAGE="")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)

        rows = [
            ("quorlin --version", [args.program, "--version"],
             "Qt Core program printing a line", [args.core_line]),
            ("quorlin convert --to jdbc", [args.program, "convert", "--to", "jdbc",
                                           "DRIVER={PostgreSQL Unicode};Servername=h;Database=d"],
             "Qt Core program printing a line", [args.core_line]),
            ("quorlin test (SQLite3)", [args.program, "test", f"DRIVER=SQLite3;Database={database}"],
             "isql -b through a data source", ["isql", "-b", "bench"]),
            ("quorlin drivers", [args.program, "drivers"],
             "odbcinst -q -d", ["odbcinst", "-q", "-d"]),
            # A cache folder that cannot be made: every library is loaded to check it, every time.
            ("quorlin drivers, nothing kept", [args.program, "drivers"],
             "odbcinst -q -d", ["odbcinst", "-q", "-d"]),
            # Not a command of ours: what linking Qt Core alone costs beside the same anchor, the
            # floor under which no command of a Qt program can go.
            ("Qt Core linked, ends at once", [args.core_only],
             "odbcinst -q -d", ["odbcinst", "-q", "-d"]),
        ]
        nothing_kept = dict(env, XDG_CACHE_HOME=database)
        walls = {index: ([], []) for index in range(len(rows))}
        cpus = {index: ([], []) for index in range(len(rows))}
        load_before = load_average()
        for round_number in range(args.rounds + 1):
            for index, (name, ours, _, anchor) in enumerate(rows):
                sides = [(0, ours), (1, anchor)]
                if round_number % 2:
                    sides.reverse()
                for side, command in sides:
                    wall, cpu = run_once(command, nothing_kept if name.endswith("nothing kept") else env)
                    if round_number > 0:
                        walls[index][side].append(wall)
                        cpus[index][side].append(cpu)
        load_after = load_average()

    print(f"Headless commands beside their anchors: medians of {args.rounds} alternating rounds, "
          f"on {os.cpu_count()} cores")
    print(f"  load average (1, 5, 15 min): {load_before} before, {load_after} after")
    print(f"  {'command':30} {'ours':>8} {'anchor':>8} {'ratio':>6}   {'cpu ours':>8} {'anchor':>8} {'ratio':>6}   anchor")
    for index, (name, _, anchor_name, _) in enumerate(rows):
        ours_wall, anchor_wall = (statistics.median(values) * 1000 for values in walls[index])
        ours_cpu, anchor_cpu = (statistics.median(values) * 1000 for values in cpus[index])
        print(f"  {name:30} {ours_wall:6.1f}ms {anchor_wall:6.1f}ms {ours_wall / anchor_wall:5.2f}x"
              f"   {ours_cpu:6.1f}ms {anchor_cpu:6.1f}ms {ours_cpu / anchor_cpu:5.2f}x   {anchor_name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
