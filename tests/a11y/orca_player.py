#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played by ear, through Orca.

Keys go in as a keyboard types them, and the only thing read back is what
Orca says. First the player falls into what was once a trap: a wrong pass
phrase in the cheat box, CHEAT pressed with Space and its answer closed, so
that the focus is back on CHEAT; from there the cursor keys are used, and
Enter must check the row, not press CHEAT again. Every colour key must be
heard at once: the slot just painted with its colour, and the slot the
cursor moved to (see orca_ear.colour_key for the order of each Orca); also
after Tab has put the focus on a control, and when a slot gets the colour it
already has. Each row's
score is read from what Orca says after Enter, and only codes that agree
with every score are played, until Orca reads out the verdict of a win.

Run by run_with_bus.sh --orca (see orca_ear.py).
    orca_player.py [SEED]
"""

import random
import sys

from codebreaking import COLOURS, all_codes, score, verdict
from orca_ear import (await_end, colour_key, fail, game, key, plain, press, refocus, row_said, say, says,
                      shown_windows, type_key)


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


def paint_after_tab_and_again(ear):
    """A colour key after Tab has moved the focus to a control, and the
    same colour once more on the same slot: both are heard."""
    press(ear, "Tab", "the first control", says("Separatore"))
    colour_key(ear, 3, 2, COLOURS)
    press(ear, "Left", "slot 2", says("Casella 2: blu"))
    colour_key(ear, 3, 2, COLOURS)
    press(ear, "Left", "slot 2", says("Casella 2: blu"))
    press(ear, "Left", "slot 1", says("Casella 1: vuota"))


def type_guess(ear, guess):
    """Types a row with the colour keys from slot 1."""
    for slot, colour in enumerate(guess, start=1):
        colour_key(ear, colour, slot, COLOURS)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else random.randrange(1 << 32)
    say("player by ear, seed %d (replay with that seed)" % seed)
    rng = random.Random(seed)
    pid, window, ear = game()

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
            await_end(pid, "after the verdict")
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
