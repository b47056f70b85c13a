#!/usr/bin/python3
"""Reads and drives the real quorlin program through AT-SPI, as a screen reader would.

Runs inside a private D-Bus session (dbus-run-session), on a private Xvfb display, with the
accessibility bus and registry of at-spi2-core and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. It uses
Debian's python3-pyatspi, so it runs under /usr/bin/python3.

- Every control of the main window, the editor and the property sheet is named, has the role
  that the fixture lists, and the fixture lists every control there is. A list holding a value
  (the Data link file, the sheet's Database) is still read by its label.
- Tab reaches every enabled control of a window; a radio button that Tab skips (Tab stops at
  one button of a group) has a mnemonic that checks it.
- Builds are driven through AT-SPI alone: actions press the buttons, EditableText sets the
  fields, Text reads the memo.

Usage: quorlin_accessibility.py --program BIN --expected FILE --fixtures DIR [--sheet]
  --sheet also builds a SQLite connection in the property sheet and tests it; that needs the
  SQLite ODBC driver registered in the system's odbcinst.ini.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from xsession import Checks, Xvfb, wait_for  # noqa: E402

MAIN_TITLE = "Quorlin database connection string builder"
EDITOR_TITLE = "Database. ConnectionString"
SHEET_TITLE = "Data Link Properties"
TIMEOUT = 15.0
# The roles of the things a user acts on or reads as content. Containers (panels, fillers,
# frames inside a window) and plain labels are not controls: a label names its buddy.
CONTROL_ROLES = {
    "push button", "toggle button", "radio button", "check box", "combo box", "text",
    "password text", "spin button", "page tab", "table", "tree table", "tree", "list",
    "image", "progress bar", "slider", "entry",
}
# What can hold the keyboard focus: the controls, a tab bar, and a label whose text can be
# selected from the keyboard. A tab bar marks its current tab as focused, as an item view marks
# its current item, whether or not the bar has the focus; so the tab does not count, the bar does.
FOCUS_ROLES = (CONTROL_ROLES - {"page tab"}) | {"page tab list", "label"}
# A combo box's text field and drop-down list are parts of it: a screen reader announces the
# combo box by its own name.
COMPOUND_ROLES = {"combo box"}


class Program:
    """The program under test on a display, with accessibility always on."""

    def __init__(self, program, display, fixtures, runtime, extra_env=None):
        env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_RUNTIME_DIR=runtime, XDG_DATA_DIRS=fixtures, LC_ALL="C.UTF-8")
        env.update(extra_env or {})
        self.env = env
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def start_accessibility_bus():
    """Starts at-spi2-core's bus in this D-Bus session before the program looks for it."""
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise RuntimeError("no D-Bus session: run this under dbus-run-session")
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL, timeout=TIMEOUT)


# --- The tree, as AT-SPI gives it ------------------------------------------------------------

def children(node):
    return [child for child in node if child is not None]


def role(node):
    return node.getRoleName()


def has_state(node, state):
    return node.getState().contains(state)


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def find(node, predicate):
    for candidate in descendants(node):
        try:
            if predicate(candidate):
                return candidate
        except Exception:  # a node that went away while we looked
            continue
    return None


def controls(node, pyatspi):
    """The showing controls under node, in tree order; a compound control hides its parts."""
    found = []
    for child in children(node):
        if not has_state(child, pyatspi.STATE_SHOWING):
            continue
        if role(child) in CONTROL_ROLES:
            found.append(child)
        if role(child) not in COMPOUND_ROLES:
            found.extend(controls(child, pyatspi))
    return found


def action(node, name):
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == name:
            return actions, index
    return None, None


def do_action(node, name):
    actions, index = action(node, name)
    if actions is None:
        raise RuntimeError(f"{role(node)} {node.name!r} offers no {name} action")
    actions.doAction(index)


def key_binding(node):
    """The mnemonic a control offers (for example "Alt+L"), from any of its actions."""
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return ""
    for index in range(actions.nActions):
        binding = actions.getKeyBinding(index)
        if binding:
            return binding
    return ""


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


class Session:
    """The program's windows as AT-SPI shows them, and the keyboard through xdotool."""

    def __init__(self, pyatspi, program):
        self.pyatspi = pyatspi
        self.program = program

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.program.process.pid:
                    return app
            except Exception:
                continue
        return None

    def window(self, title, roles=("frame", "dialog", "alert")):
        def look():
            app = self.application()
            if app is None:
                return None
            return find(app, lambda n: role(n) in roles and n.name == title
                        and has_state(n, self.pyatspi.STATE_SHOWING))
        return wait_for(look)

    def gone(self, title):
        return wait_for(lambda: self.window_now(title) is None)

    def window_now(self, title):
        app = self.application()
        return app and find(app, lambda n: role(n) in ("frame", "dialog") and n.name == title
                            and has_state(n, self.pyatspi.STATE_SHOWING))

    def control(self, window, role_name, name):
        return find(window, lambda n: role(n) == role_name and n.name == name)

    def focused(self, window):
        """The control that holds the keyboard focus."""
        pyatspi = self.pyatspi
        # States are cached on this side, and Qt does not report every loss of focus.
        window.clearCache()
        return find(window, lambda n: role(n) in FOCUS_ROLES and has_state(n, pyatspi.STATE_FOCUSED)
                    and has_state(n, pyatspi.STATE_SHOWING))

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.program.env, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def focus_x_window(self, title):
        found = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()
        if found:
            # --sync returns once the X server has moved the focus; the program takes the change
            # before any key that follows, and whoever reads its focus waits for it.
            self.xdotool("windowfocus", "--sync", found[-1])

    # No pause after keys: each caller waits for the state the keys should bring about.
    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def keys(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def _moved_from(self, window, previous):
        now = self.focused(window)
        return now if now is not None and now != previous else None

    def tab_cycle(self, window, limit=40):
        """Presses Tab until the focus comes back; returns the controls it visited, in order."""
        start = wait_for(lambda: self.focused(window))
        if start is None:
            return []
        visited = [start]
        for _ in range(limit):
            self.keys("Tab")
            # The focus moves when the program has handled the key: wait for it to leave the
            # control it was on (a window of one control keeps it, so the wait is bounded).
            now = wait_for(lambda: self._moved_from(window, visited[-1]), timeout=3) or self.focused(window)
            if now is None or now == visited[0]:
                break
            visited.append(now)
        return visited


# --- The checks -------------------------------------------------------------------------------

def read_expected(path):
    """window -> list of (role, name); lines are 'window<TAB>role<TAB>name', # starts a comment."""
    expected = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            window, role_name, name = line.split("\t")
            expected.setdefault(window, []).append((role_name, name))
    return expected


def check_window(checks, session, window, label, expected):
    wanted = sorted(expected.get(label, []))

    def listed():
        return sorted((role(node), node.name) for node in controls(window, session.pyatspi)) == wanted
    # A page just opened may still be filling in: wait for what is listed (or a while), then check.
    wait_for(listed, timeout=5)
    found = controls(window, session.pyatspi)
    unnamed = [role(node) for node in found if not node.name.strip()]
    checks.check(not unnamed, f"{label}: every control has an accessible name", f"unnamed: {unnamed}")
    actual = sorted((role(node), node.name) for node in found)
    missing = [item for item in wanted if item not in actual]
    extra = [item for item in actual if item not in wanted]
    checks.check(not missing and not extra, f"{label}: the controls and their roles are as listed",
                 f"missing {missing}, not listed {extra}")


def check_keyboard(checks, session, window, label, title):
    """Tab reaches every enabled control; a radio button that Tab skips has a mnemonic instead."""
    pyatspi = session.pyatspi
    session.focus_x_window(title)
    cycle = session.tab_cycle(window)
    reached = {(role(node), node.name) for node in cycle}
    unreached = []
    for node in controls(window, pyatspi):
        if role(node) == "image" or not has_state(node, pyatspi.STATE_ENABLED):
            continue
        if role(node) == "page tab":  # a tab is chosen with the arrow keys on the tab bar
            continue
        if (role(node), node.name) in reached:
            continue
        # Tab stops at one radio button of a group; the others are a mnemonic or an arrow away.
        if role(node) == "radio button" and key_binding(node):
            continue
        unreached.append((role(node), node.name))
    checks.check(cycle and not unreached, f"{label}: Tab reaches every enabled control",
                 f"Tab went {[n.name for n in cycle]}; never reached {unreached}")


def build_with_typed_string(checks, session, main, memo, typed):
    do_action(session.control(main, "push button", "Build database connection string"), "Press")
    editor = session.window(EDITOR_TITLE)
    if not checks.check(editor is not None, "Press on the build button opens the editor"):
        return
    pyatspi = session.pyatspi
    use_string = session.control(editor, "radio button", "Use Connection String")
    checks.check(has_state(use_string, pyatspi.STATE_CHECKED), "the editor opens with Use Connection String checked")
    field = session.control(editor, "text", "Connection string")
    field.queryEditableText().setTextContents(typed)
    checks.equal(text_of(field), typed, "EditableText sets the connection string")
    do_action(session.control(editor, "push button", "OK"), "Press")
    checks.check(session.gone(EDITOR_TITLE), "Press on OK closes the editor")
    checks.equal(wait_for(lambda: text_of(memo) or None, timeout=5), typed,
                 "the memo reads the typed string back through Text")


def build_with_data_link_file(checks, session, main, memo, directory):
    do_action(session.control(main, "push button", "Build database connection string"), "Press")
    editor = session.window(EDITOR_TITLE)
    if not checks.check(editor is not None, "a second press opens the editor again"):
        return
    pyatspi = session.pyatspi
    do_action(session.control(editor, "radio button", "Use Data Link File"), "Toggle")
    combo = session.control(editor, "combo box", "Data link file")
    checks.check(wait_for(lambda: has_state(combo, pyatspi.STATE_ENABLED), timeout=5),
                 "Toggle on Use Data Link File enables the data-link file list")
    browse = session.control(editor, "push button", "Browse...")
    checks.check(has_state(browse, pyatspi.STATE_ENABLED), "and its Browse button")
    entry = find(combo, lambda n: "EditableText" in pyatspi.listInterfaces(n))
    entry.queryEditableText().setTextContents("pubs.udl")
    named_by_label(checks, combo, entry, "Data link file", "pubs.udl")
    do_action(session.control(editor, "push button", "OK"), "Press")
    checks.check(session.gone(EDITOR_TITLE), "OK closes the editor")
    expected = f"FILE NAME={directory}/pubs.udl"
    checks.equal(wait_for(lambda: text_of(memo) == expected and expected, timeout=5) or text_of(memo), expected,
                 "the memo holds the file-name form of the chosen data-link file")


def named_by_label(checks, combo, entry, label, value):
    """A list holding a value is still read by its label; the value is in its editable part."""
    checks.equal(wait_for(lambda: text_of(entry) == value and value, timeout=5) or text_of(entry), value,
                 f"the {label} list holds {value!r}")
    combo.clearCache()  # the name as the program gives it now, not as this side cached it
    checks.equal(combo.name, label, f"the {label} list holding {value!r} is read by its label")


def database_list_named_by_label(checks, session, sheet):
    """The generic driver's Database list, typed into as a user types: still named Database."""
    pyatspi = session.pyatspi
    select_page(session, sheet, "Connection")
    combo = wait_for(lambda: session.control(sheet, "combo box", "Database"), timeout=5)
    if not checks.check(combo is not None, "the Database list is there by its label"):
        return
    entry = find(combo, lambda n: "EditableText" in pyatspi.listInterfaces(n))
    entry.queryComponent().grabFocus()  # the list's line, which hands the focus to the list
    session.focus_x_window(SHEET_TITLE)
    session.keys("ctrl+a")
    session.type("shop")
    named_by_label(checks, combo, entry, "Database", "shop")
    # Emptied again, for the build that follows.
    session.keys("ctrl+a", "BackSpace")
    checks.check(wait_for(lambda: text_of(entry) == "", timeout=5), "the Database list is emptied again")


def sheet_pages(sheet):
    tabs = find(sheet, lambda n: role(n) == "page tab list")
    return [page for page in children(tabs) if role(page) == "page tab"]


def is_current_page(session, sheet, title):
    """Whether the page tab with the title is the current one, as the program says now (states
    are cached on this side). Qt marks the current tab focused (see FOCUS_ROLES), not selected."""
    pyatspi = session.pyatspi
    for page in sheet_pages(sheet):
        page.clearCache()
        if page.name == title:
            return has_state(page, pyatspi.STATE_FOCUSED) or has_state(page, pyatspi.STATE_SELECTED)
    return False


def select_page(session, sheet, title):
    """Opens a page of the sheet with its tab's Press action; returns the page tab."""
    for page in sheet_pages(sheet):
        if page.name == title:
            do_action(page, "Press")
            wait_for(lambda: is_current_page(session, sheet, title), timeout=5)
            return page
    raise RuntimeError(f"the sheet has no page {title!r}")


def row_of(table, first_cell_name):
    """The row whose first cell has the name, through the Table interface."""
    grid = table.queryTable()
    for row in range(grid.nRows):
        cell = grid.getAccessibleAt(row, 0)
        if cell is not None and cell.name == first_cell_name:
            return row
    return None


def build_in_sheet(checks, session, main, memo, expected, database):
    """A SQLite connection built in the property sheet, tested, and carried back to the memo."""
    pyatspi = session.pyatspi
    do_action(session.control(main, "push button", "Build database connection string"), "Press")
    editor = session.window(EDITOR_TITLE)
    if not checks.check(editor is not None, "sheet build: the editor opens"):
        return
    do_action(session.control(editor, "push button", "Build..."), "Press")
    sheet = session.window(SHEET_TITLE)
    if not checks.check(sheet is not None, "Press on Build... opens the property sheet"):
        return
    # The sheet's pages, each read as a screen reader reaches it.
    checks.equal(role(sheet), "dialog", "the sheet's role")
    for page in sheet_pages(sheet):
        select_page(session, sheet, page.name)
        check_window(checks, session, sheet, f"sheet/{page.name}", expected)
        check_keyboard(checks, session, sheet, f"sheet/{page.name}", SHEET_TITLE)
    database_list_named_by_label(checks, session, sheet)

    select_page(session, sheet, "Provider")
    drivers = wait_for(lambda: session.control(sheet, "tree", "ODBC drivers and data sources"), timeout=5)
    if not checks.check(drivers is not None and row_of(drivers, "SQLite3") is not None,
                        "the provider list offers the SQLite3 driver"):
        return
    # A screen reader's user picks from a list with the keyboard: typing a name goes to it.
    drivers.queryComponent().grabFocus()
    session.focus_x_window(SHEET_TITLE)
    session.type("SQLite3")
    checks.check(wait_for(lambda: drivers.queryTable().isRowSelected(row_of(drivers, "SQLite3")), timeout=5),
                 "typing its name in the focused list selects it")
    select_page(session, sheet, "Connection")
    database_field = wait_for(lambda: find(sheet, lambda n: role(n) == "text" and n.name.startswith("Database")
                                           and has_state(n, pyatspi.STATE_SHOWING)), timeout=5)
    if not checks.check(database_field is not None, "the SQLite driver's Database field is there by its name"):
        return
    # Typed, as a screen reader's user types: the sheet takes a field's text from the user's
    # edits, and text set through EditableText does not count as one.
    database_field.queryComponent().grabFocus()
    session.focus_x_window(SHEET_TITLE)
    session.keys("ctrl+a")
    session.type(database)
    checks.equal(wait_for(lambda: text_of(database_field) == database and database, timeout=5)
                 or text_of(database_field), database, "the Database field takes the typed path")
    do_action(session.control(sheet, "push button", "Test Connection"), "Press")
    outcome = wait_for(lambda: find(sheet, lambda n: role(n) == "label" and "succeeded" in n.name.lower()),
                       timeout=30)
    checks.check(outcome is not None, "Test Connection with the SQLite driver succeeds, as the label says",
                 "labels: " + repr([n.name for n in descendants(sheet) if role(n) == "label" and n.name]))
    do_action(session.control(sheet, "push button", "OK"), "Press")
    checks.check(session.gone(SHEET_TITLE), "OK closes the sheet")
    field = session.control(editor, "text", "Connection string")
    built = text_of(field)
    checks.check("sqlite3" in built.lower() and database in built,
                 "the sheet's string lands in the editor's field", built)
    do_action(session.control(editor, "push button", "OK"), "Press")
    session.gone(EDITOR_TITLE)
    checks.equal(wait_for(lambda: text_of(memo) == built and built, timeout=5) or text_of(memo), built,
                 "and OK carries it into the memo")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--expected", required=True, help="the controls each window must show")
    parser.add_argument("--fixtures", required=True, help="folder holding System/OLE DB/Data Links")
    parser.add_argument("--sheet", action="store_true", help="also build and test a SQLite connection in the sheet")
    args = parser.parse_args()

    expected = read_expected(args.expected)
    fixtures = os.path.abspath(args.fixtures)
    directory = os.path.join(fixtures, "System/OLE DB/Data Links")
    checks = Checks()
    with Xvfb() as xvfb, tempfile.TemporaryDirectory(prefix="quorlin-a11y-") as runtime:
        os.chmod(runtime, 0o700)
        os.environ["DISPLAY"] = xvfb.display
        start_accessibility_bus()
        import pyatspi  # connects to the accessibility bus started above

        program = Program(args.program, xvfb.display, fixtures, runtime)
        session = Session(pyatspi, program)
        try:
            main_window = session.window(MAIN_TITLE)
            if not checks.check(main_window is not None, "the main window is on the accessibility bus"):
                return 1
            checks.equal(role(main_window), "frame", "the main window's role")
            check_window(checks, session, main_window, "main", expected)
            check_keyboard(checks, session, main_window, "main", MAIN_TITLE)
            memo = session.control(main_window, "text", "Built connection string")

            # The editor in each of its two states: the enabled controls differ.
            do_action(session.control(main_window, "push button", "Build database connection string"), "Press")
            editor = session.window(EDITOR_TITLE)
            if checks.check(editor is not None, "the editor is on the accessibility bus"):
                checks.equal(role(editor), "dialog", "the editor's role")
                check_window(checks, session, editor, "editor", expected)
                check_keyboard(checks, session, editor, "editor with a connection string", EDITOR_TITLE)
                # Tab skips the unchecked radio button; its mnemonic is the way there.
                use_file = session.control(editor, "radio button", "Use Data Link File")
                session.keys(key_binding(use_file).lower())
                checks.check(wait_for(lambda: has_state(use_file, pyatspi.STATE_CHECKED), timeout=5),
                             f"the mnemonic {key_binding(use_file)} checks Use Data Link File")
                check_keyboard(checks, session, editor, "editor with a data-link file", EDITOR_TITLE)
                do_action(session.control(editor, "push button", "Cancel"), "Press")
                checks.check(session.gone(EDITOR_TITLE), "Press on Cancel closes the editor")

            build_with_typed_string(checks, session, main_window, memo, "Driver={SQLite3};Database=/tmp/a b.db")
            build_with_data_link_file(checks, session, main_window, memo, directory)
            if args.sheet:
                with tempfile.TemporaryDirectory(prefix="quorlin-a11y-db-") as folder:
                    # A connection test never creates a database; an empty file is an empty SQLite one.
                    database = os.path.join(folder, "test.db")
                    open(database, "wb").close()
                    build_in_sheet(checks, session, main_window, memo, expected, database)
            else:
                checks.skip("the property sheet's pages and a build in it", "no --sheet given")
        finally:
            program.stop()

    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
