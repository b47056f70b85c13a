#!/usr/bin/env python3
"""Drives the real quorlin program's Build and Browse on a private Xvfb display, from outside, as
a user would: keys and clicks through xdotool, the memo and the test outcome read through the
clipboard with xclip. The ODBC catalogue reads the fixture files, so the SQLite3 driver is there
whatever the machine has configured.

Usage: sheet_system.py --program BIN --fixtures DIR [--screenshots DIR] [--postgres-info FILE]

With --postgres-info (the file tests/datalinks/pg-start.sh writes), it also connects to that
throwaway server: Test Connection's account of it, and the list of its databases.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
import xsession  # noqa: E402
from xsession import Checks, Xvfb, first_window, wait_for, why_no_window  # noqa: E402

MAIN_TITLE = "Quorlin database connection string builder"
EDITOR_TITLE = "Database. ConnectionString"
SHEET_TITLE = "Data Link Properties"
FILE_PROMPT_TITLE = "Select Data Link File"
# The main window as designed (120 dpi, text height 16); it scales as a whole, so a point given
# in design units stays on its control at any scale.
DESIGN_SIZE = (505, 241)
BUTTON_CENTRE = (136 + 241 / 2, 104 + 25 / 2)
MEMO_CENTRE = (16 + 473 / 2, 136 + 89 / 2)
TIMEOUT = 15.0


class Desktop(xsession.Desktop):
    def __init__(self, env):
        super().__init__(env, DESIGN_SIZE)

    def memo_text(self, window):
        self.click_at_design_point(window, MEMO_CENTRE)
        return self.copied("ctrl+a", "ctrl+c")


def open_editor(desktop, checks, window, what):
    desktop.click_at_design_point(window, BUTTON_CENTRE)
    editor = desktop.find_window(EDITOR_TITLE)
    checks.check(editor is not None, f"{what}: the build button opens the editor")
    if editor:
        desktop.focus(editor)
    return editor


def test_outcome(desktop):
    """Test Connection's outcome once it is in: the focus goes to it (it can be selected and
    copied) from Pass&word past Show, Blank password, Allow saving password and Test Connection."""
    desktop.keys("alt+w", "Tab", "Tab", "Tab", "Tab", "Tab")
    outcome = ""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        outcome = desktop.copied("ctrl+a", "ctrl+c")
        if outcome and not outcome.startswith("Testing"):
            break
        time.sleep(0.3)
    return outcome


def build_with_sqlite(desktop, checks, window, database, screenshots):
    editor = open_editor(desktop, checks, window, "Build")
    if not editor:
        return
    desktop.keys("alt+u")  # B&uild...
    sheet = desktop.find_window(SHEET_TITLE)
    if not checks.check(sheet is not None, "Build opens the property sheet"):
        return
    desktop.focus(sheet)
    # The Provider tab opens with the driver list: type to find the driver, then Next.
    desktop.type("SQLite3")
    desktop.keys("alt+n")
    desktop.type(database)  # Next puts the focus into the driver's first field, the database
    desktop.keys("alt+t")  # &Test Connection; the focus stays where it was
    outcome = test_outcome(desktop)
    checks.equal(outcome.split("\n")[0], "Test connection succeeded.", "Test Connection shows success in the sheet")
    checks.check("\nServer: SQLite " in outcome, "Test Connection says which server it reached")
    desktop.keys("alt+u")  # leave the outcome, so the picture shows no selection
    if screenshots:
        desktop.screenshot(sheet, os.path.join(screenshots, "sheet.png"))
    desktop.keys("Return")  # OK of the sheet
    checks.check(desktop.window_gone(sheet), "OK closes the sheet")
    desktop.focus(editor)
    desktop.keys("Return")  # OK of the editor
    checks.check(desktop.window_gone(editor), "OK closes the editor")
    checks.equal(desktop.memo_text(window), f"DRIVER=SQLite3;Database={database}",
                 "the sheet's string reaches the memo")
    checks.check(os.path.exists(database), "the test connection really opened the database")


def tls_settings_picture(desktop, checks, window, path):
    """The sheet with a PostgreSQL connection that checks the server's certificate, for the guide."""
    editor = open_editor(desktop, checks, window, "Build for TLS")
    if not editor:
        return
    desktop.keys("alt+u")  # B&uild...
    sheet = desktop.find_window(SHEET_TITLE)
    if not checks.check(sheet is not None, "Build opens the property sheet again"):
        return
    desktop.focus(sheet)
    desktop.type("PostgreSQL Unicode")
    desktop.keys("alt+n")  # to the first field: the server, then port, database, TLS mode, CA file
    desktop.type("db.example.com")
    desktop.keys("Tab", "Tab")
    desktop.type("sales")
    desktop.keys("Tab")
    desktop.type("verify-full")
    desktop.keys("Tab")
    desktop.type("/etc/ssl/certs/example-ca.crt")
    desktop.keys("alt+u")
    desktop.type("sales_reader")
    desktop.screenshot(sheet, path)
    desktop.keys("Escape")  # Cancel of the sheet
    checks.check(desktop.window_gone(sheet), "Escape closes the sheet")
    desktop.focus(editor)
    desktop.keys("Escape")
    checks.check(desktop.window_gone(editor), "Escape closes the editor")

def paste_url_and_copy_as(desktop, checks, window, screenshots):
    """A PostgreSQL URI pasted into the box: Build reads it, Copy as gives it back as JDBC."""
    editor = open_editor(desktop, checks, window, "Paste a URL")
    if not editor:
        return
    desktop.keys("alt+c", "Tab")  # Use &Connection String, then into its box
    desktop.type("postgresql://bob@db.example.com:5433/app?sslmode=require&keepalives=1")
    desktop.keys("alt+u")  # B&uild...
    sheet = desktop.find_window(SHEET_TITLE)
    if not checks.check(sheet is not None, "Build opens the sheet on a pasted URL"):
        return
    desktop.focus(sheet)
    desktop.keys("alt+y", "Down", "Down", "Down", "Down", "Down", "Return")  # Cop&y as, the JDBC URL
    copied = desktop.run("xclip", "-selection", "clipboard", "-o", check=False)
    checks.equal(copied, "jdbc:postgresql://db.example.com:5433/app?user=bob&sslmode=require",
                 "Copy as puts the JDBC URL on the clipboard")
    if screenshots:
        desktop.keys("alt+y")  # the menu open over the sheet, for the picture
        x, y, width, height = desktop.geometry(sheet)
        path = os.path.join(screenshots, "copy-as.png")
        desktop.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
        desktop.keys("Escape")
    desktop.keys("Escape")  # Cancel of the sheet
    checks.check(desktop.window_gone(sheet), "Cancel closes the sheet")
    desktop.focus(editor)
    desktop.keys("Escape")
    checks.check(desktop.window_gone(editor), "Cancel closes the editor")


def read_info(path):
    with open(path) as info:
        return dict(line.rstrip("\n").split("=", 1) for line in info if "=" in line)


def visible_windows(desktop):
    """The X windows shown now, a drop-down list's among them."""
    return set(desktop.run("xdotool", "search", "--onlyvisible", "--class", ".", check=False).split())


def crop_screenshot(desktop, window, path):
    """The window's area of the screen, so that an open drop-down list shows over it."""
    x, y, width, height = desktop.geometry(window)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    desktop.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)


def server_databases(desktop, checks, window, info, screenshots):
    """A PostgreSQL string pasted with its password (through the clipboard, never a command
    line), Test Connection's account of the server, then the server's databases in the list."""
    editor = open_editor(desktop, checks, window, "Build for a server")
    if not editor:
        return
    string = (f"DRIVER={{PostgreSQL Unicode}};Servername=127.0.0.1;Port={info['port']};"
              f"Username={info['user']};Password={info['password']}")
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=string.encode(), env=desktop.env,
                   check=True)
    desktop.keys("alt+c", "Tab", "ctrl+a", "ctrl+v")  # Use &Connection String, its box, paste
    desktop.keys("alt+u")  # B&uild...
    sheet = desktop.find_window(SHEET_TITLE)
    if not checks.check(sheet is not None, "Build opens the sheet on a server's string"):
        return
    desktop.focus(sheet)
    desktop.keys("alt+t")  # &Test Connection
    outcome = test_outcome(desktop)
    checks.equal(outcome.split("\n")[0], "Test connection succeeded.", "Test Connection reaches the server")
    checks.check("\nServer: PostgreSQL " in outcome, "Test Connection names the server's product")
    checks.check(info["password"] not in outcome, "the outcome never shows the password")
    if screenshots:
        desktop.keys("alt+u", "End")  # leave the outcome, so the picture shows no selection
        desktop.screenshot(sheet, os.path.join(screenshots, "sheet-server.png"))
    # The database list: from "Use the driver's &fields" past the server and the port, then open
    # it, which asks the server. It opens once the server's databases are in (an empty list does
    # not open): wait for its window, never for a time, or the typing below would go to the field.
    before = visible_windows(desktop)
    desktop.keys("alt+f", "Tab", "Tab", "Tab", "alt+Down")
    opened = wait_for(lambda: visible_windows(desktop) - before, timeout=TIMEOUT)
    if checks.check(bool(opened), "the database list opens with the server's databases"):
        if screenshots:
            crop_screenshot(desktop, sheet, os.path.join(screenshots, "sheet-databases.png"))
        # The list is the server's: "postgr" finds "postgres", which nobody typed, in it by typing
        # ahead (other suites sharing the server add databases of their own). Typed into the field
        # instead, nothing would make it "postgres".
        desktop.type("postgr")
        desktop.keys("Return")
        checks.equal(desktop.copied("ctrl+a", "ctrl+c"), "postgres", "the database list holds the server's databases")
    desktop.keys("Escape")  # Cancel of the sheet
    checks.check(desktop.window_gone(sheet), "Cancel closes the server's sheet")
    desktop.focus(editor)
    desktop.keys("Escape")
    checks.check(desktop.window_gone(editor), "Cancel closes the editor")


def browse_to_udl(desktop, checks, window, udl):
    editor = open_editor(desktop, checks, window, "Browse")
    if not editor:
        return
    desktop.keys("alt+l")  # Use Data &Link File
    desktop.keys("alt+b")  # &Browse...
    prompt = desktop.find_window(FILE_PROMPT_TITLE)
    if not checks.check(prompt is not None, "Browse opens the file prompt titled \"Select Data Link File\""):
        return
    desktop.focus(prompt)
    # The file name field has the focus, holding "*.udl".
    checks.equal(desktop.copied("ctrl+a", "ctrl+c"), "*.udl", "the file prompt starts with *.udl")
    desktop.keys("ctrl+a")
    desktop.type(udl)
    desktop.keys("Return")
    checks.check(desktop.window_gone(prompt), "the chosen file closes the prompt")
    desktop.focus(editor)
    desktop.keys("Return")
    checks.check(desktop.window_gone(editor), "OK closes the editor")
    checks.equal(desktop.memo_text(window), f"FILE NAME={udl}", "OK gives FILE NAME= and the full path")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True, help="tests/data/sheet")
    parser.add_argument("--screenshots", help="folder for sheet.png, sheet-tls.png and copy-as.png")
    parser.add_argument("--postgres-info", help="a throwaway PostgreSQL server's file from pg-start.sh")
    args = parser.parse_args()

    fixtures = os.path.abspath(args.fixtures)
    checks = Checks()
    with Xvfb() as xvfb, tempfile.TemporaryDirectory(prefix="quorlin-sheet-") as work:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
        env.update(DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_DIRS=work, LC_ALL="C.UTF-8", HOME=work,
                   ODBCSYSINI=os.path.join(fixtures, "odbc"),
                   ODBCINI=os.path.join(fixtures, "odbc", "user-odbc.ini"))
        desktop = Desktop(env)
        program = subprocess.Popen([args.program], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = first_window(desktop.find_window, program, MAIN_TITLE)
            if checks.check(window is not None, "the main window appears",
                            "" if window else why_no_window(program)):
                # A connection test never creates a database; an empty file is an empty SQLite one.
                database = os.path.join(work, "system test.db")
                open(database, "wb").close()
                build_with_sqlite(desktop, checks, window, database, args.screenshots)
                if args.screenshots:
                    tls_settings_picture(desktop, checks, window, os.path.join(args.screenshots, "sheet-tls.png"))
                browse_to_udl(desktop, checks, window, os.path.join(fixtures, "links", "sample.udl"))
                paste_url_and_copy_as(desktop, checks, window, args.screenshots)
                if args.postgres_info:
                    server_databases(desktop, checks, window, read_info(args.postgres_info), args.screenshots)
                else:
                    checks.skip("the server's account and its database list", "no --postgres-info given")
        finally:
            program.terminate()
            try:
                out, err = program.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
                out, err = program.communicate()
        checks.check(not out and not err, "the program printed nothing", (out + err).decode(errors="replace"))

    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
