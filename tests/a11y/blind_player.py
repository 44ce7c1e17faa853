#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played as a blind player plays it.

Keys go in, and only what the game tells assistive tools comes out: the
names, descriptions and text that a screen reader reads through AT-SPI. No
screenshot is taken. The client finds the window, checks that the hidden
code boxes give nothing away, then plays to a win: it types each guess with
the colour keys, checks it with Enter, reads the score of the row from the
board, and keeps only the codes that agree with every score. It reads the
verdict in its message box and closes it with Enter. On the way it tabs
into the cheat box, which must report its focus before its caret.

Run by run_with_bus.sh, which starts the game; GAME_PID names it.
    blind_player.py [SEED [PAUSE]]
PAUSE, in seconds, waits after each key, so that a screen reader listening
beside it has the time to speak.
"""

import os
import random
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from codebreaking import COLOURS, all_codes, score, verdict
from waiting import PATIENCE, fail, wait_for
KEY_RETURN = 0xFF0D
KEY_TAB = 0xFF09


def say(message):
    print(message, flush=True)


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def find_all(root, predicate):
    found, todo = [], [root]
    while todo:
        obj = todo.pop()
        if obj is None:
            continue
        if predicate(obj):
            found.append(obj)
        todo.extend(children(obj))
    return found


def find(root, predicate, what):
    matches = find_all(root, predicate)
    if not matches:
        fail("no " + what + " in the game's accessible tree")
    return matches[0]


def named(name):
    return lambda obj: obj.name == name


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Cromivo":
            return app
    return None


PAUSE = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(PAUSE)


def pump(seconds):
    """Lets the events the game sends reach the listeners for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def tab_into_cheat_box():
    """Tab goes to the cheat box, and the box reports its focus before its
    caret: a screen reader that hears of the caret first names nothing."""
    seen = []

    def record(event):
        if event.source is not None and event.source.name == "Parola d'ordine":
            seen.append(event.type if not event.type.startswith("object:state-changed") or event.detail1
                        else event.type + ":lost")

    events = ["object:state-changed:focused", "object:text-caret-moved", "object:text-selection-changed"]
    pyatspi.Registry.registerEventListener(record, *events)
    # The game hears of the new listeners through the accessibility bus.
    pump(1.0)
    # From the first tab stop: the board, EXIT (VERIFICA is off), the box.
    for _ in range(3):
        key(KEY_TAB)
    end = time.monotonic() + PATIENCE
    while "object:state-changed:focused" not in seen and time.monotonic() < end:
        pump(0.1)
    pump(0.5)
    pyatspi.Registry.deregisterEventListener(record, *events)
    say("the cheat box reported, in order: " + ", ".join(seen))
    if not seen or seen[0] != "object:state-changed:focused":
        fail("the cheat box did not report its focus first: " + ", ".join(seen))
    # On past CHEAT and the scroll bar, to the check box; the first colour
    # key takes the focus from it, so that Enter checks the guess.
    for _ in range(3):
        key(KEY_TAB)
    wait_for("the check box to have the focus", lambda: find_all(
        application(), lambda o: o.name == "Mantieni colori precedenti"
        and o.getState().contains(pyatspi.STATE_FOCUSED)))


def message_box(app):
    """The game's message box, when one is open: its frame and its text."""
    for frame in children(app):
        if frame is None or frame.name == "CROMIVO":
            continue
        labels = [obj.name for obj in find_all(frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL) if obj.name]
        if labels:
            return frame, labels
    return None


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else random.randrange(1 << 32)
    say("blind player, seed %d (replay with that seed)" % seed)
    rng = random.Random(seed)
    game_pid = int(os.environ["GAME_PID"])

    app = wait_for("the game on the accessibility bus", application)
    window = wait_for("the window CROMIVO", lambda: find_all(app, named("CROMIVO"))[0])
    hint = window.description
    say("the window says: " + hint)
    for piece in ("1 rosso", "2 verde", "3 blu", "4 giallo", "Invio"):
        if piece not in hint:
            fail("the window's description does not say '" + piece + "'")

    # The hidden code boxes are in the tree, but give nothing away.
    for n in range(1, 6):
        box = find(window, named("Codice segreto, posizione %d" % n), "code box %d" % n)
        if text_of(box) != "" or box.queryText().characterCount != 0:
            fail("the hidden code box %d reads '%s'" % (n, text_of(box)))
    say("the five hidden code boxes expose no text")

    tab_into_cheat_box()

    board = find(window, named("Tabellone delle prove"), "history board")
    slots = [None] + [wait_for("slot %d" % n, lambda n=n: find_all(window, lambda o: o.name.startswith(
        "Casella %d:" % n))[0]) for n in range(1, 6)]

    candidates = all_codes()
    for attempt in range(1, 26):
        guess = rng.choice(candidates)
        # Each row starts with the cursor on slot 1; each key paints the
        # cursor's slot and moves it on.
        for slot, colour in enumerate(guess, start=1):
            key(0x30 + colour)
            wanted = "Casella %d: %s" % (slot, COLOURS[colour])
            wait_for("'" + wanted + "'", lambda s=slot, w=wanted: slots[s].name == w)
        rows_before = board.childCount
        key(KEY_RETURN)

        def outcome():
            box = message_box(app)
            if box:
                return ("box", box)
            if board.childCount > rows_before:
                return ("row", board.getChildAtIndex(board.childCount - 1))
            return None

        kind, what = wait_for("a message box or the score of row %d" % attempt, outcome)
        if kind == "box":
            frame, labels = what
            say("  row %d: %s won; the box '%s' says '%s'" % (attempt, "".join(map(str, guess)), frame.name,
                                                               " | ".join(labels)))
            if frame.name != "Cromivo" or verdict(attempt) not in labels:
                fail("the verdict of a win on attempt %d should read '%s'" % (attempt, verdict(attempt)))
            key(KEY_RETURN)
            wait_for("the game to end after the verdict", lambda: not os.path.exists("/proc/%d/cmdline" % game_pid)
                     or open("/proc/%d/stat" % game_pid).read().split()[2] == "Z")
            say("passed: the game ended after the verdict")
            return
        row = what
        match = re.fullmatch(r"Prova (\d+): (.*); (\d+) ner[oi], (\d+) bianc(?:o|hi)", row.name)
        if not match or int(match.group(1)) != attempt:
            fail("the board's new row reads '%s'" % row.name)
        names = [COLOURS[c] for c in guess]
        if match.group(2) != ", ".join(names):
            fail("row %d reads '%s', but %s was typed" % (attempt, match.group(2), ", ".join(names)))
        if not row.getState().contains(pyatspi.STATE_FOCUSED):
            fail("the row just checked is not the accessible focus")
        seen = (int(match.group(3)), int(match.group(4)))
        candidates = [c for c in candidates if score(c, guess) == seen]
        say("  %s: %d codes agree with every score" % (row.name, len(candidates)))
        if not candidates:
            fail("no code agrees with every score read from the board")
        if seen[0] == 5:
            fail("row %d scored five blacks but no verdict came" % attempt)
    fail("no win within 25 attempts, playing only codes that agree with every score")


main()
