#pragma once

#include <QFont>
#include <QString>

namespace rt {

// The window asks for "MS Sans Serif", "Times New Roman" and "Arial". Maps
// them onto the metric-compatible Liberation fonts so that every machine
// draws the same text. Call once, after the application object exists.
void registerFontSubstitutes();

// Starts loading the system's font configuration on a thread of its own, so
// that it runs beside the rest of the program's start instead of at the
// first text. Safe to call before the application object exists.
void preloadFontConfiguration();

// A font as the window description gives it: a family and a size in points,
// upright, neither underlined nor struck through. The size becomes a pixel
// size at 20 twips to the point, so text keeps its proportions to the layout.
QFont fontInPoints(const QString& family, double points, bool bold = false);

// The run time's default font, "MS Sans Serif" 8.25 pt: controls without a
// font of their own and every message box use it.
QFont defaultFont();

} // namespace rt
