# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says of the window, read from Orca's own debug log.

Usage: orca_test.py PATH_TO_TARVEXA

Orca runs with its debug log in a private X server, session bus and accessibility bus, with
openbox managing the windows and speech-dispatcher writing its speech to ALSA's null device.
It is started beside any other Orca of the same user, never in its place (private_orca.py), so
a developer's own screen reader and a second run of this test go on undisturbed. The window is
driven with the keyboard alone, as a blind user drives it; after each Calculate, Orca must speak
the status line's sentence (two roots, one root, no real roots, a failure's line, an
inequality's set and its refusal) without the user moving, Tab onto the root box must speak its name and its value, and Ctrl+E must speak the
working's tab and equation, and Down its lines in order.

Exits 1 only when Orca ran and said the wrong thing, or nothing, of the window; exits 69,
saying why in one line, when the machine could not run it: a tool not installed, or Orca,
speech-dispatcher or a server that did not start or died.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import a11y_session  # noqa: E402
import orca_session  # noqa: E402
from orca_session import SPEECH_SECONDS  # noqa: E402

# A run takes about ten seconds, more under the sanitizers; every wait is bounded, and so is the
# run.
TOTAL_SECONDS = 60
a11y_session.set_time_limit(TOTAL_SECONDS)

if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
    print("usage: orca_test.py PATH_TO_TARVEXA", file=sys.stderr)
    sys.exit(2)
TARVEXA = sys.argv[1]
a11y_session.use_system_python_for("pyatspi", "python3-pyatspi")
a11y_session.require_session_tools()
a11y_session.stop_on_signals()

check = a11y_session.check


def coefficient_field():
    """The coefficient field's text as a screen reader reads it, for the test to see when the
    window holds what was typed."""
    import pyatspi

    until = a11y_session.deadline(a11y_session.START_SECONDS)
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            if app is not None and app.name == "tarvexa":
                field = pyatspi.findDescendant(
                    app, lambda a: a.name == "Coefficients a b c"
                    and a.getRole() == pyatspi.ROLE_TEXT)
                if field is not None:
                    return field.queryText()
        if time.monotonic() > until:
            raise RuntimeError("tarvexa's coefficient field never appeared to a screen reader")
        time.sleep(0.2)


def run(log, field):
    keyboard = a11y_session.Keyboard()

    # Orca presents the window as it becomes active; the coefficient field has the focus.
    said = log.wait_for(0, "Tarvexa frame")
    if not any("Tarvexa frame" in s for s in said):
        raise RuntimeError("Orca never presented the window: %r" % said[-10:])

    # Each pass: the coefficients, what Orca must say after Calculate, and what it must not say
    # (an earlier pass's outcome).
    passes = [
        ("1 -5 6", "x\u2081 = 3, x\u2082 = 2"),
        ("1 -4 4", "x = 2, a double root"),
        ("1 2 5", "x = \u22121 \u00b1 2i, no real roots"),
        ("0 1 2", "a = 0: not a quadratic equation"),
        # A value the window refuses although the decimal kind reads it.
        ("1 inf 1", "not a finite number: inf"),
        # A written equation: what was read first, then its roots.
        ("2x^2 = 8", "2x\u00b2 \u2212 8 = 0: x\u2081 = 2, x\u2082 = \u22122"),
        # Inequalities: what was read, the set in words and in interval notation, and a refusal.
        ("x^2 - 5x + 6 < 0", "x\u00b2 \u2212 5x + 6 < 0: 2 < x < 3, that is (2, 3)"),
        ("1 0 1 >= 0", "every x, that is (\u2212\u221e, +\u221e)"),
        ("1 < x^2 < 4", "two relations"),
        ("1 -3 1", "x = (3 \u00b1 \u221a5)/2"),
    ]
    earlier = []
    for coefficients, sentence in passes:
        typed = log.mark()
        keyboard.tap("a", control=True)
        keyboard.type(coefficients)
        # Qt holds each key for Orca to hear before the field gets it, but Return, a shortcut
        # of the window, goes at once: on a busy machine it would calculate the field without
        # its last keys. So Return waits until the field holds them all.
        until = a11y_session.deadline(SPEECH_SECONDS)
        while field.getText(0, -1) != coefficients:
            log.require_running()
            if time.monotonic() > until:
                raise RuntimeError("the field holds %r after %r was typed"
                                   % (field.getText(0, -1), coefficients))
            time.sleep(0.05)
        # On a busy machine Orca is still working through the keys' events then, and those
        # and a Calculate's together would flood it into dropping some: so Return also waits
        # until Orca has gone quiet, as a user waits to hear the last key, though no longer
        # than a few seconds, as this only paces the keys. What Orca still echoes of them
        # after the mark is no outcome.
        log.wait_quiet()
        mark = log.mark()
        keyboard.tap("Return")
        said = log.wait_for(mark, sentence)
        print("after Calculate with %r Orca said %r" % (coefficients, said), flush=True)
        pruned = log.pruned(typed)
        check(any(sentence in s for s in said),
              "%r: Orca did not say %r after Calculate%s" % (
                  coefficients, sentence,
                  "; it dropped %d events it could not keep up with" % pruned if pruned else ""))
        stale = [s for s in said for e in earlier if e in s]
        check(not stale, "%r: Orca said an earlier outcome: %r" % (coefficients, stale))
        earlier.append(sentence)

    # Tab from the field onto x₁: Variable, Calculate, Fractions, D, x₁.
    mark = log.mark()
    for _ in range(5):
        keyboard.tap("Tab")
    said = log.wait_for(mark, "Root x\u2081", "2.618033988749895")
    print("after Tab onto x\u2081 Orca said %r" % said, flush=True)
    named = [i for i, s in enumerate(said) if "Root x\u2081" in s]
    valued = [i for i, s in enumerate(said) if "2.618033988749895" in s]
    check(named and valued and named[0] <= valued[0],
          "Tab onto x\u2081: Orca did not say its name and then its value")

    # The working opens with the focus in its text: Orca names the method's tab and the
    # equation, and Down reads the lines in order; Ctrl+PgDown goes to the next method.
    for keys, wanted in (
            (("e", True), ["Quadratic formula, working for x\u00b2 \u2212 3x + 1 = 0", "Equation"]),
            (("Down", False), ["x\u00b2 \u2212 3x + 1 = 0"]),
            (("Next", True), ["Factoring, working for x\u00b2 \u2212 3x + 1 = 0", "Factoring"]),
            (("Down", False), ["x\u00b2 \u2212 3x + 1 = 0"]),
            (("Down", False), ["D = b\u00b2 \u2212 4ac = (\u22123)\u00b2 \u2212 4\u00b71\u00b71"])):
        mark = log.mark()
        keyboard.tap(keys[0], control=keys[1])
        said = log.wait_for(mark, *wanted)
        print("after %s Orca said %r" % ("+".join(("Ctrl",) * keys[1] + (keys[0],)), said),
              flush=True)
        places = [next((i for i, s in enumerate(said) if w in s), None) for w in wanted]
        check(None not in places and places == sorted(places),
              "the working: Orca did not say %r in order" % wanted)


def checks():
    log = orca_session.start_with_orca(TARVEXA)
    run(log, coefficient_field())

def main():
    a11y_session.run_checks(checks)


if __name__ == "__main__":
    main()
