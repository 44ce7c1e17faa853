// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/int16.h"

#include "runtime/errors.h"

#include <cmath>
#include <limits>

namespace rt {

namespace {

// Runs 16-bit arithmetic in long and narrows it only after checked() has tested the range, so a
// result that does not fit raises Overflow instead of wrapping; toInt16() and addSingle() make
// their own tests.
Int16 checked(long value)
{
    if (value < std::numeric_limits<Int16>::min() || value > std::numeric_limits<Int16>::max())
        raise(ErrorCode::Overflow);
    return static_cast<Int16>(value);
}

} // namespace

Int16 add16(Int16 a, Int16 b) { return checked(long(a) + long(b)); }
Int16 sub16(Int16 a, Int16 b) { return checked(long(a) - long(b)); }
Int16 mul16(Int16 a, Int16 b) { return checked(long(a) * long(b)); }
Int16 neg16(Int16 a) { return checked(-long(a)); }

Int16 toInt16(double value)
{
    // NaN would pass the range test below, since both comparisons are false for it.
    if (!std::isfinite(value))
        raise(ErrorCode::Overflow);
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    // Tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and overflows.
    if (rounded < std::numeric_limits<Int16>::min() || rounded > std::numeric_limits<Int16>::max())
        raise(ErrorCode::Overflow);
    return static_cast<Int16>(rounded);
}

// Rounds down, so -2.5 gives -3.
double intPart(double value) { return std::floor(value); }

float addSingle(float a, float b)
{
    const float sum = a + b;
    if (!std::isfinite(sum))
        raise(ErrorCode::Overflow);
    return sum;
}

} // namespace rt
