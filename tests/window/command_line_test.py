#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tarvexa's own command line, through the real program: --help and --version answer on
standard output and end with status 0, without a display; anything else it does not know is
one line on standard error and status 2, and no window opens.

Usage: command_line_test.py PATH_TO_TARVEXA VERSION
"""
import os
import subprocess
import sys

tarvexa, version = sys.argv[1], sys.argv[2]
failures = []


def run(arguments, lang, display=False):
    env = {"PATH": os.environ.get("PATH", ""), "HOME": os.environ.get("HOME", "/tmp"),
           "XDG_RUNTIME_DIR": os.environ.get("XDG_RUNTIME_DIR", "/tmp")}
    env["LANG" if lang != "C" else "LC_ALL"] = lang
    if display:
        env["QT_QPA_PLATFORM"] = "offscreen"
    # Without a display the window could not open at all: --help must not need one. With one,
    # a command line that wrongly opened the window would never end: the timeout says so.
    return subprocess.run([tarvexa] + arguments, env=env, capture_output=True, timeout=30)


def check(name, arguments, lang, status, out_has=(), err=None, display=False):
    try:
        done = run(arguments, lang, display)
    except subprocess.TimeoutExpired:
        failures.append(f"{name}: did not end (the window opened?)")
        return
    out = done.stdout.decode("utf-8", "replace")
    errors = done.stderr.decode("utf-8", "replace")
    # Qt's own start-up notes (no XDG_RUNTIME_DIR and the like) are not ours.
    ours = "".join(line for line in errors.splitlines(keepends=True)
                   if line.startswith("tarvexa:"))
    if done.returncode != status:
        failures.append(f"{name}: status {done.returncode}, not {status}; {errors!r}")
    for part in out_has:
        if part not in out:
            failures.append(f"{name}: {part!r} missing from {out!r}")
    if err is not None and ours != err:
        failures.append(f"{name}: standard error {ours!r}, not {err!r}")
    if status == 0 and ours:
        failures.append(f"{name}: wrote {ours!r} on standard error")


for lang in ("C.UTF-8", "C"):
    for flag in ("--help", "-h"):
        check(f"{flag} in {lang}", [flag], lang, 0,
              ("-h, --help", "-v, --version", "man tarvexa", "Calculate"))
    for flag in ("--version", "-v"):
        check(f"{flag} in {lang}", [flag], lang, 0, (f"tarvexa {version}\n", "GPLv3+"))
    check(f"unknown option in {lang}", ["--bogus"], lang, 2, (),
          "tarvexa: Unknown option 'bogus'.\n", display=True)
    check(f"unexpected argument in {lang}", ["1 -5 6"], lang, 2, (),
          "tarvexa: unexpected argument: 1 -5 6\n", display=True)
    # Help beside an unknown option: the unknown one is refused, as GNU programs do.
    check(f"help beside an unknown option in {lang}", ["--help", "--bogus"], lang, 2, (),
          "tarvexa: Unknown option 'bogus'.\n")

uk = "uk_UA.UTF-8"
check("--help in Ukrainian", ["--help"], uk, 0,
      ("Показати цю довідку й вийти.", "Показати версію й вийти.", "man tarvexa"))
check("--version in Ukrainian", ["--version"], uk, 0, (f"tarvexa {version}\n", "Ліцензія"))
check("unexpected argument in Ukrainian", ["x"], uk, 2, (), "tarvexa: зайвий аргумент: x\n",
      display=True)

for f in failures:
    print(f)
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
