// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/description.h"

#include "runtime/fonts.h"
#include "runtime/units.h"

namespace window::description {

QFont Font::font() const
{
    return family ? rt::fontInPoints(QString::fromLatin1(family), points, bold) : rt::defaultFont();
}

QRect Place::pixels() const { return rt::pixelRect(left, top, width, height); }

QStringList fontFamilies()
{
    // Read before the application object exists: no QFont is made here.
    QStringList families{QString::fromLatin1(rt::kDefaultFontFamily)};
    auto add = [&families](const Font& font) {
        if (font.family)
            families << QString::fromLatin1(font.family);
    };
    for (const Captioned& control : kCaptions)
        add(control.font);
    add(kText6Font);
    families.removeDuplicates();
    return families;
}

} // namespace window::description
