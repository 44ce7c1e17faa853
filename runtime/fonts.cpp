// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/fonts.h"

#include "runtime/units.h"

namespace rt {

// Builds upright fonts sized in pixels, so the screen's DPI setting does not rescale them;
// defaultFont() takes the same path at 8.25 points, not bold.
QFont fontInPoints(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(fontPixels(points));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont defaultFont() { return fontInPoints(QString::fromLatin1(kDefaultFontFamily), 8.25); }

} // namespace rt
