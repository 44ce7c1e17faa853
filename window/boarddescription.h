// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/picturebox.h"

#include <QString>

namespace window {

// Whether the guess peg of a slot in a row shows a colour carried over from
// the last guess (a hatched peg) rather than one placed (a solid one).
bool keptColourAt(const rt::PictureBox& board, int row, int slot);

// How many rows have been checked, in words: "Nessuna prova verificata",
// "1 prova verificata", "3 prove verificate".
QString countRows(int checked);

// What the history board shows of a row, for assistive tools, read from
// what the board keeps: the guess and, once the row has been checked, its
// score, e.g. "Prova 2: rosso, verde, blu, blu, giallo; 2 neri, 1 bianco".
// A colour carried over from the last guess is marked "(riportato)", a slot
// not yet drawn on is "vuota", as the slot itself says. Empty when nothing
// is drawn on the row.
QString describeRow(const rt::PictureBox& board, int row, bool checked);

} // namespace window
