# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says of the graph's trace, read from Orca's own debug log.

Usage: graph_orca_test.py PATH_TO_TARVEXA

Orca runs with its debug log in a private X server, session bus and accessibility bus (the
session tests/window/a11y_session.py starts), beside any other Orca of the same user, never in its
place (tests/window/private_orca.py), with openbox managing the windows and speech-dispatcher
writing its speech to ALSA's null device. The window is driven with the keyboard alone: Calculate,
Ctrl+G, F to fit the roots, then T to trace, Left to step and Tab to jump; Orca must say the
view's bounds when they change, and each point the trace reaches, without the user moving.

Exits 1 only when Orca ran and said the wrong thing, or nothing, of the graph; exits 69, saying
why in one line, when the machine could not run it: a tool not installed, or Orca,
speech-dispatcher or a server that did not start or died.
"""
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
WINDOW_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window")
sys.path.insert(0, WINDOW_TESTS)
import a11y_session  # noqa: E402

# Orca hears every key first, and Qt waits for its answer before the window sees the key: a run
# takes about fifteen seconds, more under the sanitizers. Every wait is bounded, and so is the run.
SPEECH_SECONDS = 15
TOTAL_SECONDS = 90
a11y_session.set_time_limit(TOTAL_SECONDS)
MINUS = "\u2212"

if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
    print("usage: graph_orca_test.py PATH_TO_TARVEXA", file=sys.stderr)
    sys.exit(2)
TARVEXA = sys.argv[1]
PRIVATE_ORCA = os.path.join(WINDOW_TESTS, "private_orca.py")

ORCA = a11y_session.require("orca", "orca")
SPEECH_DISPATCHER = a11y_session.require("speech-dispatcher", "speech-dispatcher")
OPENBOX = a11y_session.require("openbox", "openbox")
a11y_session.use_system_python_for("gi", "python3-gi")
a11y_session.require_session_tools()
a11y_session.stop_on_signals()

check = a11y_session.check


def start_speech(env):
    """speech-dispatcher for this session alone, its output modules playing into ALSA's null
    device, so that nothing is heard and nothing waits for a sound card."""
    runtime = a11y_session.runtime
    with open(os.path.join(runtime, ".asoundrc"), "w", encoding="utf-8") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    config = os.path.join(runtime, "speechd")
    os.makedirs(os.path.join(config, "modules"), exist_ok=True)
    lines = ['AudioOutputMethod "alsa"\n', "LogLevel 1\n"]
    for module in ("espeak-ng", "espeak", "dummy"):
        for folder in ("/usr/lib/speech-dispatcher-modules",
                       "/usr/lib/x86_64-linux-gnu/speech-dispatcher-modules"):
            binary = os.path.join(folder, "sd_" + module)
            if os.access(binary, os.X_OK):
                conf = "/etc/speech-dispatcher/modules/%s.conf" % module
                lines.append('AddModule "%s" "%s" "%s"\n'
                             % (module, binary, conf if os.path.exists(conf) else ""))
                break
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as f:
        f.writelines(lines)
    socket = os.path.join(runtime, "speechd.sock")
    a11y_session.start([SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir",
                        config, "--communication-method", "unix_socket", "--socket-path", socket,
                        "--log-dir", runtime], env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    until = a11y_session.deadline(a11y_session.START_SECONDS)
    while not os.path.exists(socket):
        if time.monotonic() > until:
            raise a11y_session.MachineError("speech-dispatcher did not start in time")
        time.sleep(0.1)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket


class OrcaLog:
    """What Orca speaks, from its debug log: each SPEECH OUTPUT line's text."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'$")

    def __init__(self, path, process):
        self.path = path
        self.process = process

    def mark(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def spoken(self, since=0):
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(since)
            text = f.read()
        said = []
        for line in text.splitlines():
            # The line ends with the voice it is spoken in, a dictionary.
            line = re.sub(r"\s*(voice=\S+\s*)?\{.*\}\s*$", "", line)
            match = self.LINE.search(line)
            if match:
                said.append(match.group(1))
        return said

    def wait_for(self, since, *wanted, seconds=SPEECH_SECONDS):
        """Waits until every text in `wanted` is part of something spoken after `since`; returns
        what was spoken. Orca gone is the machine's error, not silence to be judged."""
        until = a11y_session.deadline(seconds)
        while True:
            said = self.spoken(since)
            if all(any(w in s for s in said) for w in wanted):
                return said
            if self.process.poll() is not None:
                raise a11y_session.MachineError("Orca exited with status %d"
                                                % self.process.returncode)
            if time.monotonic() > until:
                return said
            time.sleep(0.1)


def orca_python():
    """The interpreter Orca is installed for: the one its command names."""
    with open(ORCA, "rb") as f:
        first = f.readline().decode(errors="replace")
    interpreter = first[2:].split()[0] if first.startswith("#!") else ""
    if not os.access(interpreter, os.X_OK):
        a11y_session.machine_error("cannot tell which python3 runs %s" % ORCA)
    return interpreter


def start_orca(env):
    """Orca in this private session only, beside any other Orca of the user."""
    runtime = a11y_session.runtime
    prefs = os.path.join(runtime, "orca")
    os.makedirs(prefs, exist_ok=True)
    path = os.path.join(runtime, "orca-debug.out")
    process = a11y_session.start([orca_python(), PRIVATE_ORCA, prefs, path], env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = OrcaLog(path, process)
    said = log.wait_for(0, "Screen reader on", seconds=a11y_session.START_SECONDS)
    if not any("Screen reader on" in s for s in said):
        raise a11y_session.MachineError("Orca did not start in time")
    return log


def heard(log, keys, wanted, what):
    """Presses the keys, then checks that Orca says `wanted` after them."""
    mark = log.mark()
    for key in keys:
        key()
    said = log.wait_for(mark, wanted)
    print("after %s Orca said %r" % (what, said), flush=True)
    check(any(wanted in s for s in said), "after %s Orca did not say %r" % (what, wanted))


def run(log):
    keyboard = a11y_session.Keyboard()
    said = log.wait_for(0, "Tarvexa frame")
    if not any("Tarvexa frame" in s for s in said):
        raise RuntimeError("Orca never presented the window: %r" % said[-10:])
    keyboard.type("1 -5 6")
    log.wait_for(log.mark(), "6", seconds=10)
    heard(log, [lambda: keyboard.tap("Return")], "x\u2081 = 3, x\u2082 = 2", "Calculate")

    # The graph opens with the focus on its plot, whose description ends with the view's bounds.
    heard(log, [lambda: keyboard.tap("g", control=True)], "x from ", "Ctrl+G")
    # Fitting the roots: the bounds are said as they change.
    heard(log, [lambda: keyboard.tap("f")], "x from 1.8 to 3.2, y from %s0.3 to 0.4" % MINUS,
          "F")
    # The trace starts at the vertex, steps by the ticks' 0.2, and jumps to the next special
    # point.
    heard(log, [lambda: keyboard.tap("t")], "vertex, minimum, x = 5/2, y = %s1/4" % MINUS, "T")
    heard(log, [lambda: keyboard.tap("Left")], "x = 2.4, y = %s0.24" % MINUS, "Left")
    heard(log, [lambda: keyboard.tap("Left")], "x = 2.2, y = %s0.16" % MINUS, "Left again")
    heard(log, [lambda: keyboard.tap("Tab")], "vertex, minimum, x = 5/2, y = %s1/4" % MINUS,
          "Tab")
    heard(log, [lambda: keyboard.tap("Tab")], "root, x = 3, y = 0", "Tab again")
    heard(log, [lambda: keyboard.tap("Escape")], "trace ended", "Escape")


def checks():
    env = a11y_session.start_session(screen="1366x768x24")
    a11y_session.start([OPENBOX], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start_speech(env)
    log = start_orca(env)
    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = a11y_session.start([TARVEXA], app_env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    until = a11y_session.deadline(a11y_session.START_SECONDS)
    while True:
        try:
            a11y_session.give_focus("Tarvexa")
            break
        except RuntimeError:
            if time.monotonic() > until or app.poll() is not None:
                raise
            time.sleep(0.2)
    run(log)


def main():
    a11y_session.run_checks(checks)


if __name__ == "__main__":
    main()
