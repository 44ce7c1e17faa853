#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game with no session bus, on a machine where libdbus would start one
for the display (dbus-x11): it starts none, and nothing of it is left once it
has ended.

Usage: no_session_bus.py GAME

This process takes in every process that its children leave behind (it is
their subreaper), so that a bus started for the game, which leaves its
starter at once, still shows here as a child of ours.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb

PR_SET_CHILD_SUBREAPER = 36


def fail(why):
    print("FAILED: " + why, flush=True)
    sys.exit(1)


def orphans(known):
    """Our children that we did not start ourselves: what others left."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in known:
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        if parent == os.getpid():
            found.append((int(entry), command or stat[stat.index("(") + 1:stat.rindex(")")]))
    return found


def end(processes):
    for pid, _ in processes:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    for pid, _ in processes:
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass


def left_behind(known, wait=3.0):
    """What is left once things settle: a bus takes a moment to go."""
    deadline = time.monotonic() + wait
    while True:
        left = orphans(known)
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.1)


def main():
    game = sys.argv[1]
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        fail("cannot take in the processes left behind")
    if not shutil.which("dbus-launch"):
        fail("dbus-launch is missing: the test set-up installs dbus-x11")

    work = tempfile.mkdtemp()
    runtime_dir = os.path.join(work, "runtime")
    os.mkdir(runtime_dir, 0o700)
    xvfb, number = start_xvfb()
    if not number:
        fail("Xvfb did not start")
    known = {xvfb.pid}
    # A desktop without a session bus: no address, no bus in the runtime
    # folder, and a home of its own for whatever libdbus writes there.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(DISPLAY=":" + number, XDG_RUNTIME_DIR=runtime_dir, HOME=work)
    status = 1
    try:
        # Here a program that asks for the session bus gets one started for
        # the display, which outlives it.
        probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"],
                               env=env, capture_output=True, text=True, timeout=30)
        started = left_behind(known, wait=1.0)
        end(started)
        if probe.returncode != 0 or not started:
            fail("a client asking for the session bus got none started here, so the game's start proves "
                 "nothing: " + probe.stderr.strip())
        print("a client asking for the session bus left behind: " + "; ".join(c for _, c in started))
        shutil.rmtree(os.path.join(work, ".dbus"), ignore_errors=True)

        log = open(os.path.join(work, "game.log"), "w+")
        game_process = subprocess.Popen([game], env=env, stdout=log, stderr=subprocess.STDOUT)
        known.add(game_process.pid)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game_process.pid),
                                "--name", "^CROMIVO$"], env=env, capture_output=True, text=True, timeout=30)
        window = found.stdout.split()
        if not window:
            fail("the game showed no window")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0], "key", "Escape"], env=env, check=True,
                       timeout=30)
        game_status = game_process.wait(timeout=30)
        log.seek(0)
        output = log.read()
        if game_status != 0:
            fail(f"the game ended with status {game_status}: {output}")
        left = left_behind(known)
        end(left)
        if left:
            fail("the game left behind: " + "; ".join(c for _, c in left))
        if os.path.exists(os.path.join(work, ".dbus")):
            fail("the game started a bus for the display (it wrote ~/.dbus)")
        if output:
            fail("the game printed: " + output)
        print("the game started no bus and left nothing behind")
        status = 0
    finally:
        end(orphans(known))
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
