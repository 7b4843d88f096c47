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
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
WINDOW_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window")
sys.path.insert(0, WINDOW_TESTS)
import a11y_session  # noqa: E402
import orca_session  # noqa: E402

# A run takes about fifteen seconds, more under the sanitizers; every wait is bounded, and so is
# the run.
TOTAL_SECONDS = 90
a11y_session.set_time_limit(TOTAL_SECONDS)
MINUS = "\u2212"

if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
    print("usage: graph_orca_test.py PATH_TO_TARVEXA", file=sys.stderr)
    sys.exit(2)
TARVEXA = sys.argv[1]
a11y_session.use_system_python_for("gi", "python3-gi")
a11y_session.require_session_tools()
a11y_session.stop_on_signals()

check = a11y_session.check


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
    run(orca_session.start_with_orca(TARVEXA))

def main():
    a11y_session.run_checks(checks)


if __name__ == "__main__":
    main()
