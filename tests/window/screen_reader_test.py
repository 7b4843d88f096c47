# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader finds it over AT-SPI, in a private X server and session bus.

Usage: screen_reader_test.py PATH_TO_TARVEXA

Qt Test sees the accessible tree from inside the process; a screen reader sees only what Qt's
AT-SPI bridge sends over D-Bus, which drops some events and maps roles its own way. So the
window is driven here the way Orca drives it: through pyatspi alone, reading roles, names and
descriptions and waiting for the events that would make it speak (orca_test.py hears Orca
itself). Exits 69, saying so, when the machine cannot run it: a tool it needs not installed,
or the X server or a bus that did not start.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import a11y_session  # noqa: E402

# Every wait is bounded, and so is the whole run, well inside ctest's timeout; a run where all
# is well takes about ten seconds, more under the sanitizers.
EVENT_SECONDS = 10
TOTAL_SECONDS = 100
END = time.monotonic() + TOTAL_SECONDS
a11y_session.set_time_limit(TOTAL_SECONDS)


a11y_session.use_system_python_for("pyatspi", "python3-pyatspi")

if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
    print("usage: screen_reader_test.py PATH_TO_TARVEXA", file=sys.stderr)
    sys.exit(2)
TARVEXA = sys.argv[1]

a11y_session.require_session_tools()
a11y_session.stop_on_signals()


check = a11y_session.check


def run(app_process, errors):
    import pyatspi
    from gi.repository import GLib

    def pump(until, seconds=EVENT_SECONDS):
        """Runs the client's event loop, which delivers events and refreshes the cached names,
        until until() holds or the time is up."""
        context = GLib.MainContext.default()
        deadline = min(time.monotonic() + seconds, END)
        while True:
            while context.pending():
                context.iteration(False)
            if until():
                return True
            if app_process.poll() is not None:
                raise RuntimeError("tarvexa exited with status %d" % app_process.returncode)
            if time.monotonic() > END:
                raise RuntimeError("out of time after %d seconds" % TOTAL_SECONDS)
            if time.monotonic() > deadline:
                return False
            time.sleep(0.02)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "tarvexa":
                return app
        return None

    found = []
    if not pump(lambda: found.append(application()) or found[-1] is not None, a11y_session.START_SECONDS):
        raise RuntimeError("tarvexa never appeared on the accessibility bus")
    app = found[-1]

    def frame(title):
        hits = [f for f in (app.getChildAtIndex(i) for i in range(app.childCount))
                if f is not None and f.name == title]
        return hits[0] if hits else None

    def descendant(root, name, role=None):
        hit = pyatspi.findDescendant(
            root, lambda a: a.name == name and (role is None or a.getRole() == role))
        if hit is None:
            raise RuntimeError("nothing named %r in the window %r" % (name, root.name))
        return hit

    if not pump(lambda: frame("Tarvexa") is not None):
        raise RuntimeError("tarvexa shows no window named Tarvexa")
    window = frame("Tarvexa")
    check(window.getRoleName() == "frame",
          "the main window is a %r, not a frame" % window.getRoleName())

    abc = descendant(window, "Coefficients a b c", pyatspi.ROLE_TEXT)
    variable = descendant(window, "Variable", pyatspi.ROLE_TEXT)
    calculate = descendant(window, "Calculate", pyatspi.ROLE_PUSH_BUTTON)
    x1 = descendant(window, "Root x\u2081")
    x2 = descendant(window, "Root x\u2082")
    sign = descendant(window, "Sign of D")
    dsqrt = descendant(window, "Square root of D")

    # A box described by its own value (its tooltip, by default) has the value read twice.
    check(dsqrt.description == "The square root of the discriminant",
          "the \u221aD box is described as %r" % dsqrt.description)

    # The outcome line: a notification inside a status bar, which Orca speaks each time it is
    # shown, wherever the focus is.
    status_bar = pyatspi.findDescendant(window, lambda a: a.getRole() == pyatspi.ROLE_STATUS_BAR)
    if status_bar is None:
        raise RuntimeError("the window has no status bar")
    status = pyatspi.findDescendant(status_bar,
                                    lambda a: a.getRole() == pyatspi.ROLE_NOTIFICATION)
    if status is None:
        raise RuntimeError("the status bar holds no notification")

    announced = []

    def on_showing(event):
        if event.source == status and event.detail1:
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    def failure_line():
        errors.seek(0)
        lines = errors.read().splitlines()
        prefix = "tarvexa: "
        return lines[-1][len(prefix):] if lines and lines[-1].startswith(prefix) else None

    def press_calculate():
        actions = calculate.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if "Press" not in names:
            raise RuntimeError("Calculate offers no Press action, only %r" % names)
        actions.doAction(names.index("Press"))

    def calculate_with(coefficients, var, sentence, press=press_calculate):
        """A pass as a screen reader's user makes it; returns the sentence the status line
        announced, after waiting for it (None: the failure's line, whatever the window wrote)."""
        for field, text in ((variable, var), (abc, coefficients)):
            field.queryEditableText().setTextContents(text)
            if not pump(lambda: field.queryText().getText(0, -1) == text):
                raise RuntimeError("the field %r never read %r" % (field.name, text))
        announced.clear()
        errors.seek(0, os.SEEK_END)
        written = errors.tell()
        press()
        if sentence is None:
            pump(lambda: errors.seek(0, os.SEEK_END) > written and failure_line() is not None)
            sentence = failure_line()
            check(sentence, "%r: the window wrote no failure line" % coefficients)
        heard = pump(lambda: sentence in announced)
        check(heard, "%r: the status line announced %r, not %r"
              % (coefficients, announced, sentence))
        check(announced.count(sentence) == 1,
              "%r: the status line announced %r" % (coefficients, announced))
        return sentence

    # Each pass: coefficients, variable, the exact roots the status line announces (None: the
    # failure's own line), the root boxes' names, and the sign as read. The same outcome twice
    # running is announced twice: the user asked again.
    passes = [
        ("1 -5 6", "", "x\u2081 = 3, x\u2082 = 2", "x", "greater than zero"),
        ("1 -4 4", "t", "t = 2, a double root", "t", "zero"),
        ("1 2 5", "t", "t = \u22121 \u00b1 2i, no real roots", "t", "less than zero"),
        ("1 -3 1", "t", "t = (3 \u00b1 \u221a5)/2", "t", "greater than zero"),
        ("1 -3 1", "t", "t = (3 \u00b1 \u221a5)/2", "t", "greater than zero"),
        ("0 1 2", "", None, "x", ""),
        ("1 -5 6", "", "x\u2081 = 3, x\u2082 = 2", "x", "greater than zero"),
        ("1 2", "", None, "x", ""),
        ("1 2 x", "", None, "x", ""),
    ]
    for coefficients, var, sentence, root_var, sign_words in passes:
        case = "%r with variable %r" % (coefficients, var or "x")
        sentence = calculate_with(coefficients, var, sentence)
        check(status.name == sentence,
              "%s: the status line is named %r, not %r" % (case, status.name, sentence))
        names = ("Root %s\u2081" % root_var, "Root %s\u2082" % root_var)
        pump(lambda: (x1.name, x2.name) == names)
        check((x1.name, x2.name) == names,
              "%s: the root boxes are named %r, not %r" % (case, (x1.name, x2.name), names))
        check(sign.name == "Sign of D", "%s: the sign label is named %r" % (case, sign.name))
        pump(lambda: sign.description == sign_words)
        check(sign.description == sign_words,
              "%s: the sign is read as %r, not %r" % (case, sign.description, sign_words))
        # A result box is read-only text whose text is its value: a screen reader reads both.
        if sign_words in ("greater than zero", "zero"):
            check(x1.getRole() == pyatspi.ROLE_TEXT
                  and x1.getState().contains(pyatspi.STATE_READ_ONLY),
                  "%s: the root box is a %r" % (case, x1.getRoleName()))
            check(x1.queryText().getText(0, -1) != "",
                  "%s: the root box holds no text to read" % case)

    # Return with the focus on the check box calculates too. Key events go to the active
    # window, which under a bare X server only a window manager would make one.
    a11y_session.give_focus("Tarvexa")
    if not pump(lambda: window.getState().contains(pyatspi.STATE_ACTIVE)):
        raise RuntimeError("the main window never became active")
    fractions = descendant(window, "Fractions", pyatspi.ROLE_CHECK_BOX)
    fractions.queryComponent().grabFocus()
    if not pump(lambda: fractions.getState().contains(pyatspi.STATE_FOCUSED)):
        raise RuntimeError("the Fractions check box never took the focus")
    return_key = 0xFF0D
    calculate_with("1 2 5", "", "x = \u22121 \u00b1 2i, no real roots",
                   press=lambda: pyatspi.Registry.generateKeyboardEvent(
                       return_key, None, pyatspi.KEY_SYM))

    graph_checks(pyatspi, window, frame, fractions, calculate_with, pump)


def graph_checks(pyatspi, window, frame, fractions, calculate_with, pump):
    """The graph window, opened from the keyboard with Ctrl+G, for roots at 0 and 4 in both
    number kinds."""
    calculate_with("1 -4 0", "", "x\u2081 = 4, x\u2082 = 0")
    control_mask = 1 << 2
    pyatspi.Registry.generateKeyboardEvent(control_mask, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(ord("g"), None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(control_mask, None, pyatspi.KEY_UNLOCKMODIFIERS)
    if not pump(lambda: frame("Tarvexa graph") is not None):
        raise RuntimeError("Ctrl+G opened no window named Tarvexa graph")
    graph = frame("Tarvexa graph")
    check(graph.getRoleName() == "frame",
          "the graph window is a %r, not a frame" % graph.getRoleName())

    def picture():
        return pyatspi.findDescendant(graph, lambda a: (a.name or "").startswith("Graph"))

    def texts():
        """Every name and description in the graph window a reader can reach."""
        said = []
        stack = [graph]
        while stack:
            a = stack.pop()
            said += [a.name or "", a.description or ""]
            stack += [a.getChildAtIndex(i) for i in range(a.childCount)]
        return said

    roots = "crossing the axis at 0 and 4"
    pump(lambda: picture() is not None and roots in picture().description)
    view = picture()
    check(view is not None and view.name == "Graph of y = x\u00b2 - 4x",
          "the graph is named %r" % (view.name if view else None))
    check(view is not None and roots in view.description,
          "the graph is described as %r" % (view.description if view else None))
    check(not any("\u22120 " in t or "-0 " in t for t in texts()),
          "the graph reads a negative zero: %r" % texts())

    # After a failure the graph says so; after the next good pass nothing in it still does.
    line = calculate_with("0 1 2", "", None)
    pump(lambda: picture() is not None and picture().description == line)
    check(picture() is not None and picture().description == line,
          "after a failure the graph is described as %r, not %r"
          % (picture().description if picture() else None, line))
    actions = fractions.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Toggle" not in names:
        raise RuntimeError("Fractions offers no Toggle action, only %r" % names)
    actions.doAction(names.index("Toggle"))
    if not pump(lambda: fractions.getState().contains(pyatspi.STATE_CHECKED)):
        raise RuntimeError("Fractions never became ticked")
    calculate_with("1 -4 0", "", "x\u2081 = 4, x\u2082 = 0")
    pump(lambda: picture() is not None and roots in picture().description)
    check(picture() is not None and roots in picture().description,
          "in fractions the graph is described as %r"
          % (picture().description if picture() else None))
    check(not any("\u22120 " in t or "-0 " in t for t in texts()),
          "in fractions the graph reads a negative zero: %r" % texts())
    check(not any(line in t for t in texts()),
          "the graph still says %r after a good pass" % line)


def start_tarvexa():
    env = a11y_session.start_session()
    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The window writes a failure's one line on its standard error; the screen reader must be
    # told that same line.
    errors = open(os.path.join(a11y_session.runtime, "tarvexa.err"), "w+", encoding="utf-8")
    return a11y_session.start([TARVEXA], app_env, stderr=errors), errors


def checks():
    app_process, errors = start_tarvexa()
    run(app_process, errors)


def main():
    a11y_session.run_checks(checks)


if __name__ == "__main__":
    main()
