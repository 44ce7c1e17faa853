// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace rt {

// A font as the window description gives it: a family and a size in points,
// upright, neither underlined nor struck through. The size becomes a pixel
// size at 20 twips to the point, so text keeps its proportions to the layout.
QFont fontInPoints(const QString& family, double points, bool bold = false);

// The run time's default font, "MS Sans Serif" 8.25 pt: controls without a
// font of their own and every message box use it.
inline constexpr char kDefaultFontFamily[] = "MS Sans Serif";
QFont defaultFont();

} // namespace rt
