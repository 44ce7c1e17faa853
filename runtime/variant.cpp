// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/variant.h"

#include "runtime/errors.h"

#include <QLocale>

#include <cmath>

namespace rt {

Variant Variant::plus(Int16 value) const { return Variant(add16(toInt16(*this), value)); }

QString toText(Int16 value) { return QString::number(value); }

double toNumber(const QString& text)
{
    bool ok = false;
    // The C locale: a point for decimals, no group separators, whatever the
    // user's locale says.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const double number = c.toDouble(text.trimmed(), &ok);
    // The conversion also accepts texts such as "inf" and "nan", which have no integer to round
    // to.
    if (!ok || !std::isfinite(number))
        raise(ErrorCode::TypeMismatch);
    return number;
}

Int16 toInt16(const Variant& value)
{
    if (const auto* i = std::get_if<Int16>(&value.m_value))
        return *i;
    if (const auto* t = std::get_if<QString>(&value.m_value))
        return toInt16(toNumber(*t));
    // Neither an integer nor a text, so the value is empty.
    return 0;
}

QString toText(const Variant& value)
{
    if (const auto* i = std::get_if<Int16>(&value.m_value))
        return toText(*i);
    if (const auto* t = std::get_if<QString>(&value.m_value))
        return *t;
    return QString();
}

} // namespace rt
