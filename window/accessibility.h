// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;

namespace window {

class Form1Window;

// The accessible faces of the window's own kinds of control: the guess
// slots, which can be the accessible focus while the keys are in use, and
// the history board, which describes every row and has one accessible item
// per checked row, named with the row and its score.
//
// Installed once, before the first face is asked for: a face is kept once
// it is made.
void installAccessibleFaces();

// The board's item of a checked row.
QAccessibleInterface* checkedRowFace(Form1Window& window, int row);

} // namespace window
