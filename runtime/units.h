// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRect>

namespace rt {

// Every position and size of the window description is in twips. The window
// was laid out at 12 twips per logical pixel; Qt's device pixel ratio takes it
// from there on dense screens. This is the only place that knows the scale.
inline constexpr int kTwipsPerPixel = 12;

// A coordinate in twips to logical pixels, rounded to the nearest pixel.
int pixels(double twips);
// A coordinate in twips to logical pixels, unrounded, for drawing.
double pixelsF(double twips);
QPointF pixelsF(double xTwips, double yTwips);
// Logical pixels back to twips.
double twips(double pixels);

// A rectangle given as Left, Top, Width, Height in twips. Its edges are
// rounded, not its size, so neighbouring controls stay flush.
QRect pixelRect(int left, int top, int width, int height);

// A font size in points as a pixel size: a point is 20 twips, so text keeps
// its proportions to the layout.
int fontPixels(double points);

} // namespace rt
