#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Accessibility is on or off as the desktop says, as Qt alone has it.

Run by desktop_status.sh, on an X server and a session bus of their own.
The game starts without QT_LINUX_ACCESSIBILITY_ALWAYS_ON unless a case
says so. For each case the client sets the desktop's accessibility status
on the accessibility bus (a screen reader's, and accessibility as a whole),
starts the game and a plain Qt program beside it, waits for their windows,
and looks for both on the accessibility bus: the game must be there, with
its window and controls, exactly when the plain program is, and, where the
case says what Qt does, as it says. Qt 6.4 takes the status once, at the
start; from Qt 6.8 on, Qt follows it as it changes, so a screen reader
started after the game finds it. The first case starts the game before
the accessibility bus: the game finds it when it comes.

The accessibility bus's launcher also puts the bus's address on the X
server's root window, where Qt 6.8 and later find it and come on whatever
the status says. The cases below take that away, so that the status
alone decides, but for one, which keeps it.
    desktop_status.py GAME PLAIN WORKDIR
"""

import os
import subprocess
import sys
import time

from waiting import fail, wait_for

GAME = sys.argv[1]
PLAIN = sys.argv[2]
WORK = sys.argv[3]
PATIENCE = 20.0
# Once the window is up, a program that stays off the bus for this long is
# off: an accessible one is there within milliseconds, and one that follows
# a change of the status within a second or so.
ABSENT_FOR = 4.0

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


def root_window_address(keep):
    """The accessibility bus's address on the X server's root window, which
    the launcher put there: kept, or taken away."""
    if not keep:
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)


def start(program, title, always_on):
    env = dict(os.environ)
    if always_on:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    log = open(os.path.join(WORK, os.path.basename(program) + ".log"), "ab")
    process = subprocess.Popen([program, title] if program == PLAIN else [program], env=env, stdout=log,
                               stderr=log)
    found = subprocess.run(["timeout", str(int(PATIENCE)), "xdotool", "search", "--sync", "--onlyvisible",
                            "--pid", str(process.pid), "--name", "^" + title + "$"], capture_output=True, text=True)
    if not found.stdout.strip():
        process.kill()
        fail("%s showed no window %s" % (program, title))
    return process


def end(process):
    process.terminate()
    process.wait(timeout=PATIENCE)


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


def accessible(case, programs):
    """For each (process, title): whether it comes onto the bus, with its
    window and its button VERIFICA, within ABSENT_FOR seconds, all looked
    for at once."""
    end_at = time.monotonic() + ABSENT_FOR
    while time.monotonic() < end_at and not all(on_bus(p.pid) for p, _ in programs):
        time.sleep(0.1)
    found = []
    for process, title in programs:
        app = on_bus(process.pid)
        if app:
            window = wait_for("the window %s on the bus (%s)" % (title, case), lambda: find_all(app, title)[0])
            verify = wait_for("the button VERIFICA of %s (%s)" % (title, case),
                              lambda: find_all(window, "VERIFICA")[0])
            # By the role itself: its name is "push button" in AT-SPI 2.46
            # and "button" from 2.56 on.
            if verify.getRole() != pyatspi.ROLE_PUSH_BUTTON:
                fail("%s: VERIFICA of %s is a %s, not a push button" % (case, title, verify.getRoleName()))
        found.append(bool(app))
    return found


def check(case, always_on, expected, change_after_start=None):
    """Starts the game and the plain program; both on the bus or both off,
    and as expected where the case knows (None: as Qt does)."""
    game = start(GAME, "CROMIVO", always_on)
    plain = start(PLAIN, "PLAIN", always_on)
    try:
        if change_after_start:
            change_after_start()
        game_on, plain_on = accessible(case, [(game, "CROMIVO"), (plain, "PLAIN")])
    finally:
        end(game)
        end(plain)
    if game_on != plain_on:
        fail("%s: the game is %s the accessibility bus, a plain Qt program %s" %
             (case, "on" if game_on else "off", "on" if plain_on else "off"))
    if expected is not None and game_on != expected:
        fail("%s: the game and a plain Qt program are %s the accessibility bus" % (case, "on" if game_on else "off"))
    print("%s: %s the accessibility bus, as a plain Qt program" % (case, "on" if game_on else "off"), flush=True)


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
    global pyatspi, STATUS
    # The accessibility bus comes after the game.
    case = "bus started after the game, accessibility kept on"
    game = start(GAME, "CROMIVO", always_on=True)
    launcher = start_accessibility_bus()
    try:
        import pyatspi as client
        pyatspi = client
        if not accessible(case, [(game, "CROMIVO")])[0]:
            fail(case + ": the game is not on the accessibility bus")
        print(case + ": on the accessibility bus", flush=True)
        end(game)

        STATUS = status_properties()
        root_window_address(keep=False)
        # (what, screen reader, accessibility as a whole, kept on, on the bus)
        cases = [
            ("accessibility off", False, False, False, False),
            ("a screen reader on", True, False, False, True),
            ("accessibility on", False, True, False, True),
            ("accessibility off, kept on by the game's environment", False, False, True, True),
        ]
        if "ScreenReaderEnabled" not in STATUS:
            cases = [c for c in cases if c[0] != "a screen reader on"]
            print("no ScreenReaderEnabled in this AT-SPI: its case is left out", flush=True)
        for what, screen_reader, accessibility, always_on, expected in cases:
            set_status(screen_reader, accessibility)
            check(what, always_on, expected)

        # A screen reader started after the game: as Qt does (6.4 stays off,
        # 6.8 and later come on).
        set_status(False, False)
        check("accessibility turned on after the start", False, None,
              change_after_start=lambda: set_status("ScreenReaderEnabled" in STATUS, True))
        # The root window's address, as an X desktop has it: as Qt does.
        set_status(False, False)
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS",
                        subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                       check=True, capture_output=True, text=True).stdout.strip()],
                       check=True)
        check("accessibility off, the bus's address on the root window", False, None)
    finally:
        if game.poll() is None:
            game.kill()
        launcher.terminate()
        launcher.wait(timeout=PATIENCE)
    print("PASSED", flush=True)


main()
