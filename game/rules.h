// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/boundedarray.h"
#include "runtime/int16.h"

#include <QString>

#include <optional>

// The rules of the game that need no window.
namespace game::rules {

// The secret code as the game keeps it: positions 1..5, element 0 unused.
using Code = rt::BoundedArray<rt::Int16, 0, 5>;

// Whether a colour stands in the code at some position other than the given
// one (1..5). This is the game's own white rule: every slot is compared with
// all four other positions, matched or not, already counted or not.
bool occursElsewhere(double colour, const Code& code, int position);

// The message of a win on the given attempt, or none for an attempt no range
// takes.
std::optional<QString> verdict(rt::Int16 attempt);

} // namespace game::rules
