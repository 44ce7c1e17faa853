#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played by ear, through Orca.

Keys go in as a keyboard types them, and the only thing read back is what
Orca says. First the player falls into what was once a trap: a wrong pass
phrase in the cheat box, CHEAT pressed with Space and its answer closed, so
that the focus is back on CHEAT; from there the cursor keys are used, and
Enter must check the row, not press CHEAT again. Every colour key must be
heard at once: the slot just painted with its colour, before anything else,
and after it the slot the cursor moved to; also after Tab has put the focus
on a control, and when a slot gets the colour it already has. Each row's
score is read from what Orca says after Enter, and only codes that agree
with every score are played, until Orca reads out the verdict of a win.

Run by run_with_bus.sh --orca: ORCA_SPEECH is the file where each utterance
arrives as a line, its own line breaks escaped (orca_speech.py); GAME_PID and
GAME_WINDOW name the game.
    orca_player.py [SEED]
"""

import os
import random
import re
import subprocess
import sys
import time

from codebreaking import COLOURS, all_codes, score, verdict
from orca_speech import unescape

PATIENCE = 20.0
SLOT = re.compile(r"Casella (\d): (\w+)(?: image)?")
ROW = re.compile(r"Prova (\d+): (.*); (\d+) ner[oi], (\d+) bianc(?:o|hi)")


def say(message):
    print(message, flush=True)


def fail(message):
    say("FAILED: " + message)
    sys.exit(1)


def plain(utterance):
    """An utterance without Orca's closing full stop and spare blanks."""
    return " ".join(utterance.split()).rstrip(".").strip()


def slot_said(utterance):
    """(slot, colour) when the utterance names a slot, else None."""
    found = SLOT.fullmatch(plain(utterance))
    return (int(found.group(1)), found.group(2)) if found else None


def row_said(utterance):
    return ROW.fullmatch(plain(utterance))


class Ear:
    """What Orca has said, line by line, as it arrives."""

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.heard = []
        self.pending = ""

    def listen(self):
        self.pending += self.file.read()
        *lines, self.pending = self.pending.split("\n")
        for line in lines:
            say("  Orca: " + line)
            self.heard.append(unescape(line))

    def mark(self):
        self.listen()
        return len(self.heard)

    def await_(self, what, probe, since):
        """Waits until probe, given what was said since the mark, is true;
        returns what was said since the mark."""
        end = time.monotonic() + PATIENCE
        while True:
            self.listen()
            said = self.heard[since:]
            if probe(said):
                return said
            if time.monotonic() > end:
                fail("waited %d s in vain for Orca to say %s; it said: %s" % (PATIENCE, what, said))
            time.sleep(0.02)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def echo_of(name):
    """What Orca's key echo says for a key."""
    return {"Return": "return", "Tab": "tab", "space": "space"}.get(name, name.lower())


def press(ear, name, what, probe):
    """Presses a key and waits for what Orca must say after it; returns what
    it said, without the echo of the key itself."""
    since = ear.mark()
    key(name)
    said = ear.await_(what, lambda s: probe([u for u in s if plain(u) != echo_of(name)]), since)
    return [u for u in said if plain(u) != echo_of(name)]


def type_key(ear, name):
    """Presses a key that only types, and waits for its echo."""
    since = ear.mark()
    key(name)
    ear.await_("the echo of " + name, lambda s: any(plain(u) == echo_of(name) for u in s), since)


def says(text):
    """A probe: whether an utterance begins with the text."""
    return lambda said: any(plain(u).startswith(text) for u in said)


def game_running(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split()[2] != "Z"
    except FileNotFoundError:
        return False


def shown_windows(pid):
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", ""],
                              capture_output=True, text=True).stdout.split())


def refocus(window, pid, before):
    """Once a message box has gone (the game shows no window that it did
    not show before the box), gives the game's window the input focus back,
    as a window manager would."""
    end = time.monotonic() + PATIENCE
    while shown_windows(pid) - before:
        if time.monotonic() > end:
            fail("the message box did not close")
        time.sleep(0.05)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def fall_into_the_old_trap(ear, window, pid):
    # The window opens with the first control of the tab order in focus;
    # from there: the board, EXIT (VERIFICA is off), the cheat box.
    ear.await_("the first control's name", says("Separatore"), 0)
    press(ear, "Tab", "the board", says("Tabellone delle prove"))
    press(ear, "Tab", "EXIT", says("EXIT"))
    press(ear, "Tab", "the cheat box", says("Parola d'ordine"))
    for letter in "ciao":
        type_key(ear, letter)
    press(ear, "Tab", "CHEAT", says("CHEAT"))
    before = shown_windows(pid)
    press(ear, "space", "CHEAT's answer in its box", lambda s: says("HAI SBAGLIATO")(s) and says("OK")(s))
    key("Return")
    refocus(window, pid, before)
    say("the focus is back on CHEAT; now the cursor keys")
    press(ear, "Right", "slot 2", says("Casella 2: vuota"))


def colour_key(ear, colour, slot):
    """A colour key on the cursor's slot: Orca must say that slot with its
    colour before anything else, and then the slot the cursor moved to."""
    nxt = slot % 5 + 1
    said = press(ear, str(colour), "slot %d's colour and then slot %d" % (slot, nxt),
                 lambda s: any((slot_said(u) or (0,))[0] == nxt for u in s))
    if slot_said(said[0]) != (slot, COLOURS[colour]):
        fail("after the key %d on slot %d Orca first said '%s', not 'Casella %d: %s'"
             % (colour, slot, said[0], slot, COLOURS[colour]))


def paint_after_tab_and_again(ear):
    """A colour key after Tab has moved the focus to a control, and the
    same colour once more on the same slot: both are heard."""
    press(ear, "Tab", "the first control", says("Separatore"))
    colour_key(ear, 3, 2)
    press(ear, "Left", "slot 2", says("Casella 2: blu"))
    colour_key(ear, 3, 2)
    press(ear, "Left", "slot 2", says("Casella 2: blu"))
    press(ear, "Left", "slot 1", says("Casella 1: vuota"))


def type_guess(ear, guess):
    """Types a row with the colour keys from slot 1."""
    for slot, colour in enumerate(guess, start=1):
        colour_key(ear, colour, slot)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else random.randrange(1 << 32)
    say("player by ear, seed %d (replay with that seed)" % seed)
    rng = random.Random(seed)
    pid = int(os.environ["GAME_PID"])
    window = os.environ["GAME_WINDOW"]
    ear = Ear(os.environ["ORCA_SPEECH"])

    fall_into_the_old_trap(ear, window, pid)
    paint_after_tab_and_again(ear)
    candidates = all_codes()
    for attempt in range(1, 26):
        guess = rng.choice(candidates)
        type_guess(ear, guess)
        won = plain(verdict(attempt))
        said = press(ear, "Return", "row %d's score or a verdict" % attempt,
                     lambda s: any(row_said(u) or plain(u) in ("HAI SBAGLIATO", won) for u in s))
        if any(plain(u) == "HAI SBAGLIATO" for u in said):
            fail("Enter on row %d pressed CHEAT, not VERIFICA" % attempt)
        if any(plain(u) == won for u in said):
            say("row %d: %s won; Orca read the verdict" % (attempt, "".join(map(str, guess))))
            key("Return")
            end = time.monotonic() + PATIENCE
            while game_running(pid):
                if time.monotonic() > end:
                    fail("the game did not end after the verdict")
                time.sleep(0.05)
            say("passed: the game ended after the verdict")
            return
        row = next(row_said(u) for u in said if row_said(u))
        if int(row.group(1)) != attempt or row.group(2) != ", ".join(COLOURS[c] for c in guess):
            fail("after Enter on row %d Orca said '%s'" % (attempt, row.group(0)))
        heard_score = (int(row.group(3)), int(row.group(4)))
        candidates = [c for c in candidates if score(c, guess) == heard_score]
        say("row %d: %d codes agree with every score heard" % (attempt, len(candidates)))
        if not candidates:
            fail("no code agrees with every score Orca read")
    fail("no win within 25 attempts, playing only codes that agree with every score")


main()
