#!/usr/bin/python3
"""Runs the real quorlin program at scale 1 and at scale 2 (QT_SCALE_FACTOR=2, on a screen of
twice the size) and compares what a user sees.

- The layouts scale by their rules: the main window, the editor and the property sheet are
  exactly twice as large on the X server at scale 2 (xwininfo), the main window opens at twice
  its logical place, and the logical layout that AT-SPI reports is the same at both scales.
- Nothing is cut off: every control lies inside its window at both scales.
- The banner stays crisp: at scale 2 it is drawn from its 2x rendering, so it matches that
  picture closely and is sharper than the scale-1 banner blown up to the same size.

Usage: quorlin_hidpi.py --program BIN --fixtures DIR --banner2x PNG [--screenshots DIR]
Runs under dbus-run-session, with Debian's python3-pyatspi, as quorlin_accessibility.py does.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quorlin_accessibility import (  # noqa: E402
    EDITOR_TITLE, MAIN_TITLE, SHEET_TITLE, Checks, Program, Session, Xvfb, controls, do_action, role,
    start_accessibility_bus, wait_for)
from xsession import settled  # noqa: E402  (quorlin_accessibility put its folder on the path)

# Screens of the same physical size: the scale-2 one has twice the pixels each way.
SCREENS = {1: "1024x768x24", 2: "2048x1536x24"}


def x_geometry(env, title):
    """(x, y, width, height) of the window with the title, in the X server's pixels."""
    found = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                            env=env, capture_output=True, text=True).stdout.split())
    if not found:
        return None, None
    window = found[-1]
    info = {}
    for line in subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True).stdout.splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return window, (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                    int(info["Width"]), int(info["Height"]))


def layout(session, window):
    """Each control's role, name and extents relative to its window, as AT-SPI reports them."""
    pyatspi = session.pyatspi
    origin = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    result = {}
    for node in controls(window, pyatspi):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        result[(role(node), node.name)] = (box.x - origin.x, box.y - origin.y, box.width, box.height)
    return result, (origin.width, origin.height)


def snapshot(env, window_id, path):
    subprocess.run(["import", "-window", window_id, path], env=env, check=True, capture_output=True)


class Run:
    """What one run of the program showed at one scale."""

    def __init__(self, scale):
        self.scale = scale
        self.geometry = {}
        self.layout = {}
        self.logical_size = {}
        self.shots = {}
        self.error = None


def record(run, session, env, title, shots_dir):
    window = session.window(title)
    window_id, geometry = x_geometry(env, title)
    if window is None or geometry is None:
        return None
    # The first frame: the expose that mapping queued is painted in the turn of the event loop
    # that answers the first ping, so it is on the screen once a second ping comes back.
    if not (settled(env, window_id) and settled(env, window_id)):
        return None
    run.geometry[title] = geometry
    run.layout[title], run.logical_size[title] = layout(session, window)
    shot = os.path.join(shots_dir, f"{title.split('.')[0].replace(' ', '-').lower()}-scale{run.scale}.png")
    snapshot(env, window_id, shot)
    run.shots[title] = shot
    return window


def run_at(scale, args, runtime, shots_dir):
    import pyatspi
    run = Run(scale)
    with Xvfb(SCREENS[scale]) as xvfb:
        program = Program(args.program, xvfb.display, os.path.abspath(args.fixtures), runtime,
                          {"QT_SCALE_FACTOR": str(scale)})
        session = Session(pyatspi, program)
        try:
            main = record(run, session, program.env, MAIN_TITLE, shots_dir)
            if main is None:
                return run
            do_action(session.control(main, "push button", "Build database connection string"), "Press")
            editor = record(run, session, program.env, EDITOR_TITLE, shots_dir)
            if editor is None:
                return run
            do_action(session.control(editor, "push button", "Build..."), "Press")
            sheet = record(run, session, program.env, SHEET_TITLE, shots_dir)
            if sheet is not None:
                do_action(session.control(sheet, "push button", "Cancel"), "Press")
                session.gone(SHEET_TITLE)
            do_action(session.control(editor, "push button", "Cancel"), "Press")
        except Exception as error:  # the program died, or a window never came
            run.error = f"{error} (exit code {program.process.poll()})"
        finally:
            program.stop()
    return run


def magick(*args):
    result = subprocess.run(list(args), capture_output=True, text=True)
    return result.stdout + result.stderr


def rmse(first, second):
    """ImageMagick's normalised root-mean-square difference of two pictures of one size."""
    output = magick("compare", "-metric", "RMSE", first, second, "null:")
    return float(output.split("(")[1].split(")")[0])


def picture_box(shot, box, scale):
    """The banner picture's own box (width, height, left, top) inside the image control: the
    picture is centred on the window's button-face colour, which -trim cuts away."""
    x, y, width, height = (scale * value for value in box)
    found = magick("convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-format", "%@", "info:")
    size, left, top = found.strip().split("+")
    picture_width, picture_height = size.split("x")
    return int(picture_width), int(picture_height), x + int(left), y + int(top)


def check_banner(checks, one, two, banner2x, work):
    """The scale-2 banner against the 2x rendering, and against the scale-1 banner blown up."""
    name = ("image", "Banner: Database, Connection string builder")
    box = one.layout[MAIN_TITLE].get(name)
    if not checks.check(box is not None and box == two.layout[MAIN_TITLE].get(name),
                        "the banner has the same logical place at both scales"):
        return
    w1, h1, x1, y1 = picture_box(one.shots[MAIN_TITLE], box, 1)
    w2, h2, x2, y2 = picture_box(two.shots[MAIN_TITLE], box, 2)
    checks.equal((w2, h2), (2 * w1, 2 * h1), "the banner picture is twice as large at scale 2")
    shown = os.path.join(work, "banner-scale2.png")
    blown_up = os.path.join(work, "banner-scale1-blown-up.png")
    reference = os.path.join(work, "banner-2x-reference.png")
    magick("convert", two.shots[MAIN_TITLE], "-crop", f"{w2}x{h2}+{x2}+{y2}", "+repage", shown)
    magick("convert", one.shots[MAIN_TITLE], "-crop", f"{w1}x{h1}+{x1}+{y1}", "+repage",
           "-filter", "Triangle", "-resize", f"{w2}x{h2}!", blown_up)
    magick("convert", banner2x, "-resize", f"{w2}x{h2}!", reference)
    against_2x = rmse(shown, reference)
    blurred = rmse(blown_up, reference)
    print(f"# banner at scale 2 ({w2}x{h2}) against its 2x rendering: RMSE {against_2x:.4f}; "
          f"the scale-1 banner ({w1}x{h1}) blown up: RMSE {blurred:.4f}")
    checks.check(against_2x < 0.05, "the scale-2 banner is the 2x rendering, drawn at its size",
                 f"RMSE {against_2x:.4f}")
    checks.check(against_2x * 2 < blurred, "and it is sharper than the scale-1 banner blown up to that size",
                 f"RMSE {against_2x:.4f} against {blurred:.4f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True, help="folder holding System/OLE DB/Data Links")
    parser.add_argument("--banner2x", required=True, help="the banner's 2x rendering")
    parser.add_argument("--screenshots", help="folder for the screenshots of both scales")
    args = parser.parse_args()

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quorlin-hidpi-") as work:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        shots_dir = os.path.abspath(args.screenshots) if args.screenshots else work
        os.makedirs(shots_dir, exist_ok=True)
        # The accessibility bus outlives the two X servers; pyatspi connects to it once.
        os.environ.pop("DISPLAY", None)
        start_accessibility_bus()
        one = run_at(1, args, runtime, shots_dir)
        two = run_at(2, args, runtime, shots_dir)
        for run in (one, two):
            checks.check(run.error is None, f"the program runs through its windows at scale {run.scale}", run.error)

        for title in (MAIN_TITLE, EDITOR_TITLE, SHEET_TITLE):
            g1, g2 = one.geometry.get(title), two.geometry.get(title)
            if not checks.check(g1 is not None and g2 is not None, f"{title}: shown at both scales"):
                continue
            checks.equal(g2[2:], (2 * g1[2], 2 * g1[3]), f"{title}: twice as wide and high at scale 2")
            checks.equal(one.layout[title], two.layout[title], f"{title}: the same logical layout at both scales")
            width, height = one.logical_size[title]
            outside = [name for name, (x, y, w, h) in one.layout[title].items()
                       if x < 0 or y < 0 or x + w > width or y + h > height]
            checks.check(not outside, f"{title}: every control lies inside the window", f"outside: {outside}")
        if MAIN_TITLE in one.geometry and MAIN_TITLE in two.geometry:
            g1, g2 = one.geometry[MAIN_TITLE], two.geometry[MAIN_TITLE]
            checks.equal(g2[:2], (2 * g1[0], 2 * g1[1]), "the main window opens at twice its place at scale 2")
            check_banner(checks, one, two, os.path.abspath(args.banner2x), work)

    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
