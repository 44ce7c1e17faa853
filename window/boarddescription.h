// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/picturebox.h"

#include <QString>

namespace window {

// What the history board shows, for assistive tools, read from what the
// board keeps: one line per row with the guess and, for the rows before the
// current one, their score, e.g.
// "Prova 2: rosso, verde, blu, blu, giallo; 2 neri, 1 bianco". A colour
// carried over from the last guess is marked "(riportato)", a slot not yet
// drawn on is "-". Rows with nothing drawn on them are left out.
QString describeBoard(const rt::PictureBox& board, int currentRow);

// The line of one row, with its score when it has been checked; empty when
// nothing is drawn on it.
QString describeRow(const rt::PictureBox& board, int row, bool checked);

} // namespace window
