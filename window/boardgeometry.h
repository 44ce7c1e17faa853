// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/int16.h"

#include <QColor>

// Where the history board draws, in twips from the inside of the board. The
// game draws with these and the tests look there.
namespace window::board {

// The rows are this far apart: each checked guess takes one.
inline constexpr rt::Int16 kRowPitch = 600;
inline constexpr float kGuessPegRadius = 270.0f;
inline constexpr float kScorePegRadius = 90.0f;
// Each row past the tenth makes the board one row taller.
inline constexpr rt::Int16 kGrowth = kRowPitch;

// Centre y of the pegs of row r (the attempt number, 1 for the first).
rt::Int16 rowY(rt::Int16 row);
// The top of the band of row r, one row pitch high with its pegs in the
// middle.
int rowTop(rt::Int16 row);
// Centre x of the guess peg of slot s = 1..5.
rt::Int16 guessPegX(rt::Int16 slot);
// Centre x of the score peg at position k = 1..5.
rt::Int16 scorePegX(rt::Int16 position);

// Drawing colours of the score pegs; those of the guess pegs are the game's
// colours (window/colours.h).
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};

} // namespace window::board
