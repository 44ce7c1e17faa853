#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every change on the screen heard, through Orca, to the end of a lost game.

Keys and the mouse go in as a player's do, and the only thing read back is
what Orca says (see orca_ear.py). In turn: Enter on an empty row, a tile
dropped with the mouse on a slot that is not the cursor's, the right pass
phrase and the code it reveals, a code box reached with Tab, the colours
kept for the next row, Enter on a row of kept colours alone, the board's
rows walked with Up, Down, Home and End, and at the 25th failed row its
score, read with the verdict.
    orca_changes.py PHRASE
"""

import subprocess
import sys
import time

from codebreaking import COLOURS
from orca_ear import (await_end, colour_key, fail, game, key, notices, plain, press, row_said, say, says,
                      slot_said, type_key)

COLOUR_OF = {name: number for number, name in COLOURS.items()}


def notified(text):
    """A probe: whether Orca read a notification of the window's with that
    message."""
    return lambda said: text in notices(said)


def window_origin(window):
    found = subprocess.run(["xdotool", "getwindowgeometry", window], check=True, capture_output=True,
                           text=True).stdout
    position = found.split("Position:")[1].split()[0]
    x, y = position.split(",")
    return int(x), int(y)


def drag_tile(window, colour, slot):
    """Drags a paint can onto a slot with the mouse, in steps, as a hand
    does."""
    x0, y0 = window_origin(window)
    fx, fy = x0 + 20 + 80 * (colour - 1) + 16, y0 + 140 + 16
    tx, ty = x0 + 70 * (slot - 1) + 16, y0 + 40 + 16
    subprocess.run(["xdotool", "mousemove", "--sync", str(fx), str(fy)], check=True)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    for i in range(1, 11):
        subprocess.run(["xdotool", "mousemove", str(fx + (tx - fx) * i // 10), str(fy + (ty - fy) * i // 10)],
                       check=True)
        time.sleep(0.02)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def type_text(ear, text):
    for letter in text:
        type_key(ear, letter)


def play_row(ear, guess):
    for slot, colour in enumerate(guess, start=1):
        colour_key(ear, colour, slot, COLOURS)


def main():
    phrase = sys.argv[1]
    pid, window, ear = game()
    ear.await_("the first control's name", says("Separatore"), 0)

    # Enter before any colour: VERIFICA is off, and why is told.
    press(ear, "Return", "why Enter cannot check", notified("Non si può verificare: ci sono caselle vuote"))
    say("Enter on an empty row: told why")

    # A drop with the mouse, on a slot that no key has put the cursor on.
    since = ear.mark()
    drag_tile(window, 2, 4)
    ear.await_("the drop on slot 4", notified("Casella 4: verde"), since)
    say("a mouse drop on slot 4: heard")

    # The pass phrase in the cheat box: the code, as colours, at once.
    press(ear, "Tab", "the board", says("Tabellone delle prove"))
    press(ear, "Tab", "EXIT", says("EXIT"))
    press(ear, "Tab", "the cheat box", says("Parola d'ordine"))
    type_text(ear, phrase)
    press(ear, "Tab", "CHEAT", says("CHEAT"))
    said = press(ear, "space", "the code revealed",
                 lambda s: any(n.startswith("Codice segreto: ") for n in notices(s)))
    revealed = next(n for n in notices(said) if n.startswith("Codice segreto: "))
    code = [COLOUR_OF.get(name) for name in revealed[len("Codice segreto: "):].split(", ")]
    if len(code) != 5 or None in code:
        fail("the revealed code is not five colours: '%s'" % revealed)
    say("the code, by ear: %s" % "".join(map(str, code)))

    # A code box reached with Tab: its digit and its colour.
    press(ear, "shift+Tab", "the cheat box", says("Parola d'ordine"))
    box = "Codice segreto, posizione 5: %d, %s" % (code[4], COLOURS[code[4]])
    press(ear, "shift+Tab", "code box 5", says(box))
    say("code box 5 on Tab: '%s'" % box)

    # The colours kept: the check box, the last of the tab order, ticked
    # with Space; a row typed with the keys and checked. Each Tab waits for
    # the control it comes to: what Orca still has to say of one control
    # may come after the next key's echo, and a Tab pressed on it would move
    # the focus on before the control in between is spoken.
    for name, heard in (("the cheat box", "Parola d'ordine"), ("CHEAT", "CHEAT"),
                        ("the board's scroll bar", "Scorrimento del tabellone"),
                        ("the check box", "Mantieni colori precedenti")):
        press(ear, "Tab", name, says(heard))
    press(ear, "space", "the check box ticked", lambda s: any("checked" in plain(u) and "not" not in plain(u)
                                                               for u in s))
    wrong = [(c % 4) + 1 for c in code]  # every colour another: no win
    play_row(ear, wrong)
    said = press(ear, "Return", "row 1 and its score", lambda s: any(row_said(u) for u in s))
    say("row 1 checked: %s" % next(plain(u) for u in said if row_said(u)))
    said = press(ear, "Right", "slot 2, kept", lambda s: any((slot_said(u) or (0,))[0] == 2 for u in s))
    kept = next(slot_said(u) for u in said if slot_said(u))
    if kept != (2, COLOURS[wrong[1]], True):
        fail("slot 2 of the new row was heard as %s, not as its kept colour" % (kept,))
    say("a kept slot: 'Casella 2: %s (riportato)'" % COLOURS[wrong[1]])
    press(ear, "Return", "why Enter cannot check", notified("Non si può verificare: posa di nuovo un colore"))
    say("Enter on a row of kept colours: told why")

    # A colour placed anew makes the row checkable; then the board's rows,
    # walked.
    colour_key(ear, wrong[1], 2, COLOURS)
    press(ear, "Return", "row 2 and its score", lambda s: any(row_said(u) and row_said(u).group(1) == "2"
                                                               for u in s))
    said = press(ear, "Tab", "the first control", says("Separatore"))
    said = press(ear, "Tab", "the board and its current row",
                 lambda s: any(row_said(u) and row_said(u).group(1) == "2" for u in s))
    said = press(ear, "Up", "row 1", lambda s: any(row_said(u) for u in s))
    if row_said(next(u for u in said if row_said(u))).group(1) != "1":
        fail("Up on the board said %s" % said)
    said = press(ear, "End", "row 2", lambda s: any(row_said(u) for u in s))
    if row_said(next(u for u in said if row_said(u))).group(1) != "2":
        fail("End on the board said %s" % said)
    say("the board's rows walked with Up and End")

    # Row after row, never the code, to the 25th: its score comes with the
    # verdict.
    for attempt in range(3, 26):
        play_row(ear, wrong)
        if attempt < 25:
            press(ear, "Return", "row %d's score" % attempt,
                  lambda s: any(row_said(u) and row_said(u).group(1) == str(attempt) for u in s))
    said = press(ear, "Return", "the verdict after row 25 and its score",
                 lambda s: any("BASTA NON SAI GIOCARE RITIRATI" in plain(u) for u in s))
    verdict = next(plain(u) for u in said if "BASTA NON SAI GIOCARE RITIRATI" in plain(u))
    row = row_said(verdict.split(". ")[0])
    if not row or row.group(1) != "25":
        fail("the verdict came without row 25 and its score before it: '%s'" % verdict)
    say("at the loss: '%s'" % verdict)
    key("Return")
    await_end(pid, "after the verdict")
    say("passed: every change was heard")


main()
