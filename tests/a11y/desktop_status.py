#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Accessibility is on or off as the desktop says when the game starts.

Run by desktop_status.sh, on an X server and a session bus of their own.
The game starts without QT_LINUX_ACCESSIBILITY_ALWAYS_ON unless a case
says so. For each case the client sets the desktop's accessibility status
on the accessibility bus (a screen reader's, and accessibility as a whole),
starts the game, waits for its window, and looks for the game on the
accessibility bus: there, with its window and controls, when the status
was on; absent when it was off. The first case starts the game before the
accessibility bus: the game finds it when it comes.
    desktop_status.py GAME WORKDIR
"""

import os
import subprocess
import sys
import time

from waiting import fail, wait_for

GAME = sys.argv[1]
WORK = sys.argv[2]
PATIENCE = 20.0
# Once the window is up, a game that stays off the bus for this long is off:
# an accessible one is there within milliseconds.
ABSENT_FOR = 2.0

pyatspi = None
STATUS = set()  # the status properties this AT-SPI has


def status_properties():
    """The properties of the desktop's accessibility status: AT-SPI 2.62 has
    IsEnabled alone, older ones ScreenReaderEnabled too."""
    found = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.freedesktop.DBus.Properties.GetAll", "string:org.a11y.Status"],
                           check=True, capture_output=True, text=True).stdout
    return {name for name in ("ScreenReaderEnabled", "IsEnabled") if '"%s"' % name in found}


def set_status(screen_reader, accessibility):
    for name, value in (("ScreenReaderEnabled", screen_reader), ("IsEnabled", accessibility)):
        if name not in STATUS:
            continue
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:" + name,
                        "variant:boolean:" + ("true" if value else "false")],
                       check=True, stdout=subprocess.DEVNULL)


def start_game(always_on):
    env = dict(os.environ)
    if always_on:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    log = open(os.path.join(WORK, "game.log"), "ab")
    game = subprocess.Popen([GAME], env=env, stdout=log, stderr=log)
    found = subprocess.run(["timeout", str(int(PATIENCE)), "xdotool", "search", "--sync", "--onlyvisible",
                            "--pid", str(game.pid), "--name", "^CROMIVO$"], capture_output=True, text=True)
    if not found.stdout.strip():
        game.kill()
        fail("the game showed no window CROMIVO")
    return game


def end_game(game):
    game.terminate()
    game.wait(timeout=PATIENCE)


def on_bus(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_all(obj, name, found=None):
    found = [] if found is None else found
    if obj.name == name:
        found.append(obj)
    for i in range(obj.childCount):
        find_all(obj.getChildAtIndex(i), name, found)
    return found


def expect_accessible(case, game):
    app = wait_for("the game on the accessibility bus (" + case + ")", lambda: on_bus(game.pid))
    window = wait_for("its window CROMIVO (" + case + ")", lambda: find_all(app, "CROMIVO")[0])
    verify = wait_for("its button VERIFICA (" + case + ")", lambda: find_all(window, "VERIFICA")[0])
    # By the role itself: its name is "push button" in AT-SPI 2.46 and
    # "button" from 2.56 on.
    if verify.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail("%s: VERIFICA is a %s, not a push button" % (case, verify.getRoleName()))
    print("%s: on the accessibility bus, with its window and controls" % case, flush=True)


def expect_absent(case, game):
    end = time.monotonic() + ABSENT_FOR
    while time.monotonic() < end:
        if on_bus(game.pid):
            fail(case + ": the game is on the accessibility bus, with accessibility off")
        time.sleep(0.1)
    print("%s: not on the accessibility bus" % case, flush=True)


def start_accessibility_bus():
    log = open(os.path.join(WORK, "bus.log"), "ab")
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=log, stderr=log)
    wait_for("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
        capture_output=True, text=True).stdout.strip().endswith("true"))
    return launcher


def main():
    global pyatspi
    # The accessibility bus comes after the game.
    case = "bus started after the game, accessibility kept on"
    game = start_game(always_on=True)
    launcher = start_accessibility_bus()
    try:
        import pyatspi as client
        pyatspi = client
        expect_accessible(case, game)
        end_game(game)

        global STATUS
        STATUS = status_properties()
        cases = [
            # (what, screen reader, accessibility as a whole, kept on, heard)
            ("accessibility off", False, False, False, False),
            ("a screen reader on", True, False, False, True),
            ("accessibility on", False, True, False, True),
            ("accessibility off, kept on by the game's environment", False, False, True, True),
        ]
        if "ScreenReaderEnabled" not in STATUS:
            cases = [case for case in cases if case[0] != "a screen reader on"]
            print("no ScreenReaderEnabled in this AT-SPI: its case is left out", flush=True)
        for case, screen_reader, accessibility, always_on, heard in cases:
            set_status(screen_reader, accessibility)
            game = start_game(always_on)
            try:
                if heard:
                    expect_accessible(case, game)
                else:
                    expect_absent(case, game)
            finally:
                end_game(game)
    finally:
        if game.poll() is None:
            game.kill()
        launcher.terminate()
        launcher.wait(timeout=PATIENCE)
    print("PASSED", flush=True)


main()
