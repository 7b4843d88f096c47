# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader finds it over AT-SPI, in a private X server and session bus.

Usage: screen_reader_test.py PATH_TO_TARVEXA

Qt Test sees the accessible tree from inside the process; a screen reader sees only what Qt's
AT-SPI bridge sends over D-Bus, which drops some events and maps roles its own way. So the
window is driven here the way Orca drives it: through pyatspi alone, reading roles, names and
descriptions and waiting for the events that would make it speak (orca_test.py hears Orca
itself). Exits 77 when a tool it needs is not installed.
"""
import ctypes
import ctypes.util
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Every wait is bounded, and so is the whole run, well inside ctest's timeout; a run where all
# is well takes about ten seconds, more under the sanitizers.
START_SECONDS = 20
EVENT_SECONDS = 10
TOTAL_SECONDS = 100
END = time.monotonic() + TOTAL_SECONDS


def skip(why):
    print("skipped: " + why, flush=True)
    sys.exit(SKIP)


# pyatspi comes from the distribution and lives only on the system interpreter's path, which a
# python3 earlier on PATH (a virtual environment, pyenv) does not see.
if importlib.util.find_spec("pyatspi") is None:
    system_python = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system_python) and os.access(
        system_python, os.X_OK
    ) and not os.environ.get("SCREEN_READER_TEST_REEXEC"):
        os.environ["SCREEN_READER_TEST_REEXEC"] = "1"
        os.execv(system_python, [system_python] + sys.argv)
    skip("python3-pyatspi not installed")


def find_bus_launcher():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"):
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.access(path, os.X_OK):
            return path
    return shutil.which("at-spi-bus-launcher")


def find_registryd():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"):
        if os.access(os.path.join(folder, "at-spi2-registryd"), os.X_OK):
            return True
    return shutil.which("at-spi2-registryd") is not None


if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
    print("usage: screen_reader_test.py PATH_TO_TARVEXA", file=sys.stderr)
    sys.exit(2)
TARVEXA = sys.argv[1]

XVFB = shutil.which("Xvfb")
DBUS_DAEMON = shutil.which("dbus-daemon")
BUS_LAUNCHER = find_bus_launcher()
if XVFB is None:
    skip("Xvfb not found")
if DBUS_DAEMON is None:
    skip("dbus-daemon not found")
if BUS_LAUNCHER is None:
    skip("at-spi-bus-launcher not found")
if not find_registryd():
    skip("at-spi2-registryd not found")

# Every process started here is in one process group, the X server's, so that the end of the
# test takes the bus services they start on their own with it; and each dies with the test
# should the test itself be killed outright (a ctest timeout) before it can end them.
children = []
group = None
runtime = None
libc = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


def start(argv, env, **kwargs):
    global group
    target = 0 if group is None else group

    def in_group():
        os.setpgid(0, target)
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)

    child = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, preexec_fn=in_group,
                             **kwargs)
    if group is None:
        group = child.pid
    children.append(child)
    return child


def stop_all():
    # Asked first, so that the bus launcher takes its own bus down; then made to.
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if group is None:
            break
        try:
            os.killpg(group, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline and any(c.poll() is None for c in children):
            time.sleep(0.05)
    if runtime is not None:
        shutil.rmtree(runtime, ignore_errors=True)


def on_signal(number, frame):
    stop_all()
    sys.exit(128 + number)


signal.signal(signal.SIGTERM, on_signal)
signal.signal(signal.SIGINT, on_signal)


def read_line(pipe_fd, what):
    """One line a child writes on pipe_fd, waited for with a deadline."""
    data = b""
    deadline = time.monotonic() + START_SECONDS
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([pipe_fd], [], [], left)[0]:
            raise RuntimeError(what + " did not start in time")
        chunk = os.read(pipe_fd, 256)
        if not chunk:
            raise RuntimeError(what + " exited before starting")
        data += chunk
    return data.decode().strip()


def start_session():
    global runtime
    runtime = tempfile.mkdtemp(prefix="tarvexa-a11y-")
    # The caller's display, buses, language and Qt settings stay out; the rest (a sanitizer's
    # options, a library path) goes through.
    private = ("DISPLAY", "WAYLAND_", "XAUTHORITY", "DBUS_", "AT_SPI_", "QT_", "XDG_", "LANG",
               "LC_")
    env = {k: v for k, v in os.environ.items() if not k.startswith(private)}
    env.update({
        "HOME": runtime,
        "XDG_RUNTIME_DIR": runtime,
        "XDG_CONFIG_HOME": os.path.join(runtime, "config"),
        "LC_ALL": "C.UTF-8",
    })

    read_fd, write_fd = os.pipe()
    start([XVFB, "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset"], env, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)
    os.close(write_fd)
    env["DISPLAY"] = ":" + read_line(read_fd, "Xvfb")
    os.close(read_fd)

    read_fd, write_fd = os.pipe()
    start([DBUS_DAEMON, "--session", "--nofork", "--print-address=" + str(write_fd)], env,
          pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_fd, "dbus-daemon")
    os.close(read_fd)

    start([BUS_LAUNCHER, "--launch-immediately"], env, stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)
    # Clients and the application must find the same accessibility bus: the session's.
    os.environ.clear()
    os.environ.update(env)

    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib

    bus = Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    deadline = time.monotonic() + START_SECONDS
    while True:
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            break
        except GLib.Error:
            if time.monotonic() > deadline:
                raise RuntimeError("the accessibility bus did not start in time")
            time.sleep(0.1)
    bus.close_sync(None)

    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The window writes a failure's one line on its standard error; the screen reader must be
    # told that same line.
    errors = open(os.path.join(runtime, "tarvexa.err"), "w+", encoding="utf-8")
    return start([TARVEXA], app_env, stderr=errors), errors


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def give_focus(title):
    """Gives the X input focus to the top-level window of that title, as a window manager does
    when the user switches to it: under a bare X server no window is active, and Qt's window
    shortcuts fire only in the active one."""
    library = ctypes.util.find_library("X11")
    if library is None:
        raise RuntimeError("libX11 not found")
    x = ctypes.CDLL(library)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
    x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        raise RuntimeError("cannot open the display")
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        x.XQueryTree(display, x.XDefaultRootWindow(display), ctypes.byref(root),
                     ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        target = None
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x.XFetchName(display, children[i], ctypes.byref(name)):
                if name.value is not None and name.value.decode(errors="replace") == title:
                    target = children[i]
                x.XFree(name)
        if children:
            x.XFree(children)
        if target is None:
            raise RuntimeError("no X window titled %r" % title)
        x.XRaiseWindow(display, target)
        x.XSetInputFocus(display, target, 2, 0)  # RevertToParent, CurrentTime
        x.XSync(display, 0)
    finally:
        x.XCloseDisplay(display)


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
    if not pump(lambda: found.append(application()) or found[-1] is not None, START_SECONDS):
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
    give_focus("Tarvexa")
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


def main():
    try:
        app_process, errors = start_session()
        run(app_process, errors)
    except Exception as error:
        failures.append(str(error))
        print("FAIL: %s" % error, flush=True)
    finally:
        stop_all()
    if failures:
        print("%d check(s) failed" % len(failures), flush=True)
        sys.exit(1)
    print("every check passed", flush=True)


if __name__ == "__main__":
    main()
