// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/boardgeometry.h"

namespace window::board {

using rt::add16;
using rt::mul16;
using rt::sub16;

// One checked operation at a time, in the order the rules are written.
rt::Int16 rowY(rt::Int16 row) { return add16(mul16(kRowPitch, sub16(row, 1)), 340); }

int rowTop(rt::Int16 row) { return rowY(row) - kRowPitch / 2; }

rt::Int16 guessPegX(rt::Int16 slot) { return add16(mul16(660, sub16(slot, 1)), 390); }

rt::Int16 scorePegX(rt::Int16 position) { return add16(mul16(225, position), 3400); }

} // namespace window::board
