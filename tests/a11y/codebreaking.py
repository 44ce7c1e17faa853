# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a player of the game knows of its rules: the colours' names, the
game's own count of black and white pegs, and the verdict of a win."""

import itertools

COLOURS = {1: "rosso", 2: "verde", 3: "blu", 4: "giallo"}


def all_codes():
    return list(itertools.product(range(1, 5), repeat=5))


def score(code, guess):
    """The game's own count: a slot that is not an exact match earns a white
    when its colour stands at any other position of the code."""
    blacks = sum(1 for i in range(5) if guess[i] == code[i])
    whites = sum(1 for i in range(5)
                 if guess[i] != code[i] and any(code[j] == guess[i] for j in range(5) if j != i))
    return blacks, whites


def verdict(attempt):
    n = str(attempt)
    if attempt == 1:
        return "NON CI CREDO HAI SICURAMENTE BARATO"
    if attempt <= 5:
        return "SEI UN FENOMENO hai indovinato in " + n + " prove "
    if attempt <= 10:
        return "BRAVO HAI VINTO hai indovinato in " + n + " prove"
    if attempt <= 18:
        return "HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in " + n + " prove"
    return "MEGLIO TARDI CHE MAI hai indovinato in " + n + " prove"
