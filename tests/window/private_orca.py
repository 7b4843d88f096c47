# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca for one test session alone, beside any other Orca of the same user.

Usage: private_orca.py PREFS_DIR DEBUG_LOG

The `orca` command refuses to start while any process of the user is named orca (it asks
pgrep, whatever display or bus that process serves), and its --replace kills them all, a
developer's own screen reader or a second run of the test among them. This starts Orca as the
command does, with its preferences in PREFS_DIR and its debug log in DEBUG_LOG, but without
either: it serves only the display and buses of its environment, and it keeps the name of the
interpreter, so no other Orca's check or --replace finds it either. Exits 69 (EX_UNAVAILABLE),
saying why on standard error, where Orca cannot be loaded or finds no desktop.
"""
import sys

UNAVAILABLE = 69


def unavailable(why):
    print("private_orca: " + why, file=sys.stderr, flush=True)
    sys.exit(UNAVAILABLE)


def main():
    if len(sys.argv) != 3:
        print("usage: private_orca.py PREFS_DIR DEBUG_LOG", file=sys.stderr)
        sys.exit(2)
    prefs, log_path = sys.argv[1], sys.argv[2]
    try:
        import gi

        gi.require_version("Gdk", "3.0")
        from gi.repository import Gdk
        from orca import debug
    except (ImportError, ValueError) as error:
        unavailable("cannot load Orca: %s" % error)

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    # Line by line, so that the test reads each spoken line as soon as it is spoken.
    debug.debugFile = open(log_path, "w", encoding="utf-8", buffering=1)

    if Gdk.Display.get_default() is None:
        unavailable("no X display for Orca")
    try:
        from orca import orca
    except ImportError as error:
        unavailable("cannot load Orca: %s" % error)
    manager = orca.getSettingsManager()
    if not manager:
        unavailable("Orca has no settings manager")
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    sys.exit(orca.main())


if __name__ == "__main__":
    main()
