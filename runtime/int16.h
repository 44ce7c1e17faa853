// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace rt {

using Int16 = std::int16_t;

// 16-bit signed arithmetic as the procedures use it: every operation checks
// its result and raises Overflow when it leaves -32768..32767.
Int16 add16(Int16 a, Int16 b);
Int16 sub16(Int16 a, Int16 b);
Int16 mul16(Int16 a, Int16 b);
Int16 neg16(Int16 a);

// A number to a 16-bit integer, rounding halves to even; Overflow when the
// rounded value does not fit (or the number is not finite).
Int16 toInt16(double value);

// The integer part of a number: the largest whole number not above it.
double intPart(double value);

// Single-precision sum with the floating-point check: Overflow when the
// result is not a finite single.
float addSingle(float a, float b);

} // namespace rt
