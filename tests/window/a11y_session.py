# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for the tests that read the window as a screen reader does: an X server,
a session bus and the accessibility bus of its own, and the processes started in it, all ended
together however the test ends. Shared by screen_reader_test.py and orca_test.py.

A test here ends in one of three ways: 0, every check passed; 1, the window (or what a screen
reader heard of it) was wrong; MACHINE_ERROR, the machine could not run the test (a tool not
installed, a server that did not start), so nothing was found wrong with the window and nothing
was shown right either."""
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

# sysexits.h's EX_UNAVAILABLE: a support program or service is missing or did not come up.
MACHINE_ERROR = 69
START_SECONDS = 20


class MachineError(Exception):
    """What the test needs from the machine is missing or would not start."""


def machine_error(why):
    """Ends a test that has started nothing yet as the machine's error."""
    print("MACHINE ERROR: %s; the test could not run, which says nothing of the window" % why,
          flush=True)
    sys.exit(MACHINE_ERROR)


# The end of the whole run, when the test sets one: every wait here ends by it too.
end = None


def set_time_limit(seconds):
    global end
    end = time.monotonic() + seconds


def deadline(seconds):
    """The end of a wait of `seconds`, or the end of the run if that comes first."""
    own = time.monotonic() + seconds
    return own if end is None else min(own, end)


def use_system_python_for(module, package):
    """Runs the test again under the system's python3 when `module` (from the distribution's
    `package`) is not on this interpreter's path, as it is not under a virtual environment or
    pyenv; the machine's error when even that has not got it."""
    if importlib.util.find_spec(module) is not None:
        return
    system_python = "/usr/bin/python3"
    marker = "TARVEXA_A11Y_TEST_REEXEC"
    if os.path.realpath(sys.executable) != os.path.realpath(system_python) and os.access(
        system_python, os.X_OK
    ) and not os.environ.get(marker):
        os.environ[marker] = "1"
        os.execv(system_python, [system_python] + sys.argv)
    machine_error("%s not installed (Debian package %s)" % (module, package))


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


def require(program, package):
    """The program's path; the machine's error where it is missing."""
    path = shutil.which(program)
    if path is None:
        machine_error("%s not found (Debian package %s)" % (program, package))
    return path


def require_session_tools():
    """The machine's error unless everything start_session needs is installed."""
    require("Xvfb", "xvfb")
    require("dbus-daemon", "dbus-daemon")
    if find_bus_launcher() is None or not find_registryd():
        machine_error("the accessibility bus's programs not found (Debian package at-spi2-core)")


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


def stop_on_signals():
    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)


def read_line(pipe_fd, what):
    """One line a child writes on pipe_fd, waited for with a deadline."""
    data = b""
    until = deadline(START_SECONDS)
    while not data.endswith(b"\n"):
        left = until - time.monotonic()
        if left <= 0 or not select.select([pipe_fd], [], [], left)[0]:
            raise MachineError(what + " did not start in time")
        chunk = os.read(pipe_fd, 256)
        if not chunk:
            raise MachineError(what + " exited before starting")
        data += chunk
    return data.decode().strip()


def start_session(screen="1280x1024x24"):
    """Starts an X server, a session bus and the accessibility bus, each private, and makes them
    this process's own; returns the environment for the programs run in them."""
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
    start([shutil.which("Xvfb"), "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten",
           "tcp", "-noreset"], env, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)
    os.close(write_fd)
    env["DISPLAY"] = ":" + read_line(read_fd, "Xvfb")
    os.close(read_fd)

    read_fd, write_fd = os.pipe()
    start([shutil.which("dbus-daemon"), "--session", "--nofork",
           "--print-address=" + str(write_fd)], env, pass_fds=(write_fd,),
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_fd, "dbus-daemon")
    os.close(read_fd)

    start([find_bus_launcher(), "--launch-immediately"], env, stdout=subprocess.DEVNULL,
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
    until = deadline(START_SECONDS)
    while True:
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            break
        except GLib.Error:
            if time.monotonic() > until:
                raise MachineError("the accessibility bus did not start in time")
            time.sleep(0.1)
    bus.close_sync(None)

    return env


def give_focus(title):
    """Gives the X input focus to the top-level window of that title, as a window manager does
    when the user switches to it: under a bare X server no window is active, and Qt's window
    shortcuts fire only in the active one."""
    library = ctypes.util.find_library("X11")
    if library is None:
        raise MachineError("libX11 not found (Debian package libx11-6)")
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
        raise MachineError("cannot open the test's X display")
    def titled(window):
        """The window of that title at or under `window`: a window manager puts each top-level
        window inside a frame of its own."""
        name = ctypes.c_char_p()
        if x.XFetchName(display, window, ctypes.byref(name)):
            found = name.value is not None and name.value.decode(errors="replace") == title
            x.XFree(name)
            if found:
                return window
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                     ctypes.byref(children), ctypes.byref(count))
        try:
            for i in range(count.value):
                hit = titled(children[i])
                if hit is not None:
                    return hit
        finally:
            if children:
                x.XFree(children)
        return None

    try:
        target = titled(x.XDefaultRootWindow(display))
        if target is None:
            raise RuntimeError("no X window titled %r" % title)
        x.XRaiseWindow(display, target)
        x.XSetInputFocus(display, target, 2, 0)  # RevertToParent, CurrentTime
        x.XSync(display, 0)
    finally:
        x.XCloseDisplay(display)


class Keyboard:
    """Keys pressed on the X server itself, through its XTEST extension, as a keyboard presses
    them: the test stays out of the accessibility bus, whose screen reader hears every key."""

    NAMES = {" ": "space", "-": "minus", "/": "slash", ".": "period", "=": "equal"}
    # Characters a US keyboard types with Shift, and the key they are on.
    SHIFTED = {"<": "comma", ">": "period", "^": "6", "+": "equal"}

    def __init__(self):
        x11 = ctypes.util.find_library("X11")
        xtst = ctypes.util.find_library("Xtst")
        if x11 is None or xtst is None:
            raise MachineError("libX11 or libXtst not found (Debian packages libx11-6, libxtst6)")
        self.x = ctypes.CDLL(x11)
        self.xtst = ctypes.CDLL(xtst)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self.display:
            raise MachineError("cannot open the test's X display")

    def _code(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        if not code:
            raise MachineError("the X server has no key for %r" % name)
        return code

    def tap(self, name, control=False, pause=0.05, shift=False):
        """Presses and releases the key of that keysym name ("Return", "Tab", "a")."""
        codes = ([self._code("Control_L")] if control else []) + \
            ([self._code("Shift_L")] if shift else []) + [self._code(name)]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)
        time.sleep(pause)

    def type(self, text, pause=0.05):
        """Types what a US keyboard types: digits, lowercase letters, blanks, '-', and with Shift
        '<', '>', '^' and '+'."""
        for c in text:
            if c in self.SHIFTED:
                self.tap(self.SHIFTED[c], pause=pause, shift=True)
            else:
                self.tap(self.NAMES.get(c, c), pause=pause)

    def close(self):
        self.x.XCloseDisplay(self.display)


failures = []


def check(condition, what):
    """Records and prints a failed check; the run goes on to the next."""
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def run_checks(body):
    """Runs body and stops everything the session started whatever happens; exits 1 when any
    check failed or body raised, else MACHINE_ERROR when body raised MachineError."""
    machine = None
    try:
        body()
    except MachineError as error:
        machine = str(error)
    except Exception as error:
        failures.append(str(error))
        print("FAIL: %s" % error, flush=True)
    finally:
        stop_all()
    if failures:
        print("%d check(s) failed" % len(failures), flush=True)
        sys.exit(1)
    if machine is not None:
        machine_error(machine)
    print("every check passed", flush=True)
