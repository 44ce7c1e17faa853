// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/int16.h"

#include <QString>

#include <variant>

namespace rt {

// The run time's tagged value. The game only ever keeps empty, a 16-bit
// integer or a text in it.
class Variant
{
public:
    Variant() = default;
    Variant(Int16 value) : m_value(value) {}
    Variant(const QString& text) : m_value(text) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }

    // Sum with a 16-bit integer: empty counts as 0, a text as its number;
    // the result is a 16-bit integer, with the overflow check.
    Variant plus(Int16 value) const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    friend Int16 toInt16(const Variant& value);
    friend QString toText(const Variant& value);

    std::variant<std::monostate, Int16, QString> m_value;
};

// Integer to text: plain decimal digits, a minus sign for negatives, no blank.
QString toText(Int16 value);

// Text to number as a double. Blanks around the number are allowed; an empty
// text or one that is not a number raises TypeMismatch.
double toNumber(const QString& text);

// Variant to 16-bit integer: empty gives 0, a text its number rounded.
Int16 toInt16(const Variant& value);

// Variant to text: empty gives "", an integer its digits.
QString toText(const Variant& value);

} // namespace rt
