#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on a system that has none of the window's font families nor
their stand-ins, and on one that has no fonts at all: the start falls back to
the system's whole font configuration, and the game shows its window with
its captions drawn, and ends cleanly, with nothing printed, on Esc and when
the window manager asks it to close.

Usage: fallback_fonts.py GAME WM_CLOSE

Each system is a fontconfig configuration of the test's own (FONTCONFIG_FILE):
the system's own with the files of those families rejected, or one with no
font folder at all. Each start runs on an X server of its own.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb

# The window's families and the stand-ins that draw them.
FAMILIES = ["MS Sans Serif", "Arial", "Times New Roman", "Liberation Sans", "Liberation Serif"]
# The caption of the check box, "Mantieni colori precedenti", on its own
# flat colour, in the window's coordinates: clear of its tick box and edges.
CAPTION = (60, 273, 280, 15)
# How long a start may take, on a slow and busy machine, before it counts
# as no start at all.
PATIENCE = 60

failures = []


def fail(why):
    print("FAIL: " + why, flush=True)
    failures.append(why)


def system_env():
    """The caller's environment with the system's own font configuration."""
    return {k: v for k, v in os.environ.items() if k not in ("FONTCONFIG_FILE", "FONTCONFIG_PATH")}


def font_files(family, env):
    listed = subprocess.run(["fc-list", "-f", "%{file}\n", ":family=" + family], env=env, capture_output=True,
                            text=True, check=True)
    return sorted(set(line for line in listed.stdout.splitlines() if line))


def write_configurations(work):
    """The two configurations: the system's without the families' files, and
    one with no fonts."""
    files = [f for family in FAMILIES for f in font_files(family, system_env())]
    hidden = os.path.join(work, "hidden.conf")
    with open(hidden, "w") as out:
        out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
        out.write('  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n')
        # Rejected by their files, which no pattern of the program's own
        # configuration can take in again.
        out.write("  <selectfont><rejectfont>\n")
        for f in files:
            out.write("    <glob>%s</glob>\n" % f.replace("&", "&amp;").replace("<", "&lt;"))
        out.write("  </rejectfont></selectfont>\n</fontconfig>\n")
    empty = os.path.join(work, "empty.conf")
    os.mkdir(os.path.join(work, "font-cache"))
    with open(empty, "w") as out:
        out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
        out.write("  <cachedir>%s</cachedir>\n</fontconfig>\n" % os.path.join(work, "font-cache"))
    return hidden, empty


def fonts_under(config, family=None):
    env = dict(system_env(), FONTCONFIG_FILE=config)
    pattern = [":family=" + family] if family else []
    return subprocess.run(["fc-list"] + pattern, env=env, capture_output=True, text=True, check=True).stdout.strip()


def screenshot(window, env):
    """The window's pixels: width, height and rows of RGB bytes."""
    command = ["magick", "import"] if shutil.which("magick") else ["import"]
    shot = subprocess.run(command + ["-window", window, "-depth", "8", "ppm:-"], env=env, capture_output=True,
                          timeout=30)
    data = shot.stdout
    if shot.returncode != 0 or not data.startswith(b"P6"):
        return None
    # P6, width, height, the largest value, each after white space.
    fields, at = [], 2
    while len(fields) < 3:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(int(data[start:at]))
    width, height, largest = fields
    if largest != 255:
        return None
    return width, height, data[at + 1:]


def colours_in(shot, box):
    width, height, pixels = shot
    x0, y0, w, h = box
    if x0 + w > width or y0 + h > height:
        return set()
    return {pixels[3 * (y * width + x):3 * (y * width + x) + 3] for y in range(y0, y0 + h) for x in range(x0, x0 + w)}


def find_window(game, env):
    """The game's visible window, once it shows; None if the game ends first
    or takes too long."""
    deadline = time.monotonic() + PATIENCE
    while game.poll() is None and time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid), "--name", "^CROMIVO$"],
                               env=env, capture_output=True, text=True, timeout=30).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def play(name, config, ending, game_path, wm_close, work):
    print(f"{name}, ended by {ending}", flush=True)
    xvfb, number = start_xvfb()
    runtime_dir = tempfile.mkdtemp(dir=work)
    os.chmod(runtime_dir, 0o700)
    # No session bus, and a home of its own for what fontconfig may cache.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(DISPLAY=":" + number, FONTCONFIG_FILE=config, XDG_RUNTIME_DIR=runtime_dir, HOME=runtime_dir)
    log = open(os.path.join(work, "game.log"), "w+")
    game = subprocess.Popen([game_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        if not number:
            fail(f"{name}: Xvfb did not start")
            return
        window = find_window(game, env)
        if window is None:
            status = game.poll()
            if status is not None and status < 0:
                fail(f"{name}: the game died of {signal.Signals(-status).name} before it showed a window")
            elif status is not None:
                fail(f"{name}: the game ended with status {status} before it showed a window")
            else:
                fail(f"{name}: the game showed no window")
            return
        # The caption drawn: more than its background's one colour, once the
        # window has been painted.
        deadline = time.monotonic() + PATIENCE
        colours = set()
        while game.poll() is None and time.monotonic() < deadline and len(colours) < 2:
            shot = screenshot(window, env)
            colours = colours_in(shot, CAPTION) if shot else set()
            if len(colours) < 2:
                time.sleep(0.1)
        if len(colours) < 2:
            fail(f"{name}: no caption drawn on the check box ({len(colours)} colour there)")
        if ending == "Esc":
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"], env=env, timeout=30)
        else:
            subprocess.run([wm_close, window], env=env, timeout=30)
        try:
            status = game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail(f"{name}: the game did not end on {ending}")
            return
        log.seek(0)
        printed = log.read()
        if status != 0:
            fail(f"{name}: the game ended with status {status} on {ending}")
        if printed:
            fail(f"{name}: the game printed: {printed[:2000]}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        log.close()
        xvfb.terminate()
        xvfb.wait()


def main():
    game, wm_close = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp()
    try:
        hidden, empty = write_configurations(work)
        # The configurations are what they say, or the test proves nothing.
        for family in FAMILIES:
            if fonts_under(hidden, family):
                fail(f"the configuration that hides the window's families still has {family}")
        if not fonts_under(hidden):
            fail("the configuration that hides the window's families has no fonts at all")
        if fonts_under(empty):
            fail("the configuration with no fonts has some")
        if failures:
            return 1
        for name, config in (("no window family nor stand-in", hidden), ("no fonts at all", empty)):
            for ending in ("Esc", "WM_DELETE_WINDOW"):
                play(name, config, ending, game, wm_close, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        return 1
    print("the game starts, draws its captions and ends cleanly without the window's fonts, and without any")
    return 0


if __name__ == "__main__":
    sys.exit(main())
