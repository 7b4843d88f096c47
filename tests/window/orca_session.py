# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca and the window in a private session of their own, for the tests that read what Orca
says from its debug log: the window's (orca_test.py) and the graph's (graph_orca_test.py).

The session is a11y_session's: a private X server, session bus and accessibility bus, here with
openbox managing the windows, speech-dispatcher writing its speech to ALSA's null device, and
Orca started beside any other Orca of the same user, never in its place (private_orca.py).
A tool missing, or one that does not start or dies, is the machine's error (exit 69).
"""
import os
import re
import subprocess
import time

import a11y_session

# Orca hears every key first, and Qt waits for its answer before the window sees the key: each
# wait for its speech is bounded.
SPEECH_SECONDS = 15
PRIVATE_ORCA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "private_orca.py")

ORCA = a11y_session.require("orca", "orca")
SPEECH_DISPATCHER = a11y_session.require("speech-dispatcher", "speech-dispatcher")
OPENBOX = a11y_session.require("openbox", "openbox")


def orca_python():
    """The interpreter Orca is installed for: the one its command names."""
    with open(ORCA, "rb") as f:
        first = f.readline().decode(errors="replace")
    interpreter = first[2:].split()[0] if first.startswith("#!") else ""
    if not os.access(interpreter, os.X_OK):
        a11y_session.machine_error("cannot tell which python3 runs %s" % ORCA)
    return interpreter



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

    def __init__(self, path, process=None):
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
            self.require_running()
            if time.monotonic() > until:
                return said
            time.sleep(0.1)

    def wait_quiet(self, quiet=0.3, seconds=5):
        """Waits until Orca has written nothing for `quiet` seconds: it has caught up."""
        until = a11y_session.deadline(seconds)
        size, since = self.mark(), time.monotonic()
        while time.monotonic() - since < quiet and time.monotonic() < until:
            time.sleep(0.05)
            if self.mark() != size:
                size, since = self.mark(), time.monotonic()

    def pruned(self, since=0):
        """How many events Orca dropped after `since` because they came faster than it could
        present them (its guard against a flood of events, a queue of more than 50)."""
        if not os.path.exists(self.path):
            return 0
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(since)
            return sum(int(m.group(1)) for m in re.finditer(r"(\d+) events pruned", f.read()))

    def require_running(self):
        if self.process is not None and self.process.poll() is not None:
            raise a11y_session.MachineError(
                "Orca exited with status %d%s" % (self.process.returncode, orca_errors()))



def orca_errors():
    """The last lines Orca wrote on its standard error, to say why it did not run."""
    try:
        with open(os.path.join(a11y_session.runtime, "orca.err"), encoding="utf-8",
                  errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
    except OSError:
        return ""
    return ": " + " / ".join(lines[-3:]) if lines else ""



def start_orca(env):
    runtime = a11y_session.runtime
    prefs = os.path.join(runtime, "orca")
    os.makedirs(prefs, exist_ok=True)
    errors = open(os.path.join(runtime, "orca.err"), "w", encoding="utf-8")
    process = a11y_session.start(
        [orca_python(), PRIVATE_ORCA, prefs, os.path.join(runtime, "orca-debug.out")], env,
        stdout=subprocess.DEVNULL, stderr=errors)
    log = OrcaLog(os.path.join(runtime, "orca-debug.out"), process)
    said = log.wait_for(0, "Screen reader on", seconds=a11y_session.START_SECONDS)
    if not any("Screen reader on" in s for s in said):
        raise a11y_session.MachineError("Orca did not start in time" + orca_errors())
    return log



def start_with_orca(tarvexa, screen="1366x768x24"):
    """The session, its window manager, speech and Orca, then tarvexa with the focus: Orca's
    log, once Orca has said the screen reader is on."""
    env = a11y_session.start_session(screen=screen)
    a11y_session.start([OPENBOX], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start_speech(env)
    log = start_orca(env)
    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = a11y_session.start([tarvexa], app_env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    until = a11y_session.deadline(a11y_session.START_SECONDS)
    while True:
        try:
            a11y_session.give_focus("Tarvexa")
            return log
        except RuntimeError:
            if time.monotonic() > until or app.poll() is not None:
                raise
            time.sleep(0.2)
