# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A player by ear: keys sent as a keyboard types them, and only what Orca
says read back, from the speech file that orca_speech.py writes.

Run under run_with_bus.sh --orca, which gives ORCA_SPEECH (the speech
file), ORCA_VERSION (the major version of the Orca that speaks), GAME_PID
and GAME_WINDOW. What Orca says differs between its versions (a role's
name, the order of what one key brings); what the game says does not."""

import os
import re
import subprocess
import sys
import time

from orca_speech import unescape

PATIENCE = 20.0
ORCA = int(os.environ.get("ORCA_VERSION", "43") or 43)
SLOT = re.compile(r"Casella (\d): (\w+)( \(riportato\))?(?: image)?")
ROW = re.compile(r"Prova (\d+): (.*); (\d+) ner[oi], (\d+) bianc(?:o|hi)")
# What Orca says of the board, a list, as the focus comes into it or back
# to it on the way out: its name, its role and size, its description. They
# may come before the item that has the focus.
LISTS = ("Tabellone delle prove",)
LIST_SIZE = re.compile(r"(?:List with \d+ items?|list|Nessuna prova verificata|1 prova verificata|\d+ prove verificate)")


def say(message):
    print(message, flush=True)


def fail(message):
    say("FAILED: " + message)
    sys.exit(1)


def plain(utterance):
    """An utterance without Orca's closing full stop and spare blanks."""
    return " ".join(utterance.split()).rstrip(".").strip()


def slot_said(utterance):
    """(slot, colour, kept) when the utterance names a slot, else None."""
    found = SLOT.fullmatch(plain(utterance))
    return (int(found.group(1)), found.group(2), bool(found.group(3))) if found else None


def row_said(utterance):
    return ROW.fullmatch(plain(utterance))


def entering_a_list(utterance):
    """Whether the utterance is what Orca says of the board as the focus
    comes into it or goes through it on the way out."""
    text = plain(utterance)
    return text in LISTS or bool(LIST_SIZE.fullmatch(text))


def notices(said):
    """The messages of the notifications Orca read out: "notification" and
    the message in one utterance (Orca 43), or in two (Orca 48 and 51)."""
    found = []
    for i, utterance in enumerate(said):
        text = plain(utterance)
        if text.lower().startswith("notification "):
            found.append(text[len("notification "):])
        elif text.lower() == "notification" and i + 1 < len(said):
            found.append(plain(said[i + 1]))
    return found


class Ear:
    """What Orca has said, utterance by utterance, as it arrives."""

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
    return {"Return": "return", "Tab": "tab", "space": "space", "Up": "up", "Down": "down", "Home": "home",
            "End": "end", "shift+Tab": "left tab"}.get(name, name.lower())


def press(ear, name, what, probe):
    """Presses a key and waits for what Orca must say after it; returns what
    it said, without the echo of the key itself."""
    since = ear.mark()
    key(name)
    said = ear.await_(what, lambda s: probe([u for u in s if plain(u) != echo_of(name)]), since)
    return [u for u in said if plain(u) != echo_of(name)]


def type_key(ear, name):
    """Presses a key that only types, and waits for its echo (an upper-case
    letter may be echoed with a word before it, "capital")."""
    since = ear.mark()
    key(name)
    ear.await_("the echo of " + name,
               lambda s: any(plain(u).lower().split()[-1:] == [echo_of(name)] for u in s), since)


def says(text):
    """A probe: whether an utterance begins with the text."""
    return lambda said: any(plain(u).startswith(text) for u in said)


def game_running(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split()[2] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


def await_end(pid, what):
    end = time.monotonic() + PATIENCE
    while game_running(pid):
        if time.monotonic() > end:
            fail("the game did not end " + what)
        time.sleep(0.05)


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


def colour_key(ear, colour, slot, colours):
    """A colour key on the cursor's slot: Orca must say that slot with its
    colour, and the slot the cursor moved to. Orca 43 and 51 say the slot
    just painted first (after the board, when the key takes the focus from
    it); Orca 48 puts the next slot's focus before anything else of a key,
    and says the painted one after it."""
    nxt = slot % 5 + 1
    painted = lambda u: (slot_said(u) or (0, None))[:2] == (slot, colours[colour])
    moved = lambda u: (slot_said(u) or (0,))[0] == nxt
    said = press(ear, str(colour), "slot %d's colour and slot %d" % (slot, nxt),
                 lambda s: any(moved(u) for u in s) and any(painted(u) for u in s))
    first = next((u for u in said if not entering_a_list(u)), "")
    if ORCA != 48 and not painted(first):
        fail("after the key %d on slot %d Orca first said '%s', not 'Casella %d: %s'"
             % (colour, slot, first, slot, colours[colour]))
    return said


def game():
    """The game's pid and window, and an ear on Orca's speech."""
    return int(os.environ["GAME_PID"]), os.environ["GAME_WINDOW"], Ear(os.environ["ORCA_SPEECH"])
