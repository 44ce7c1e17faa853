// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/units.h"

#include <cmath>

namespace rt {

// Scales twips to pixels and back by one factor; halves round away from zero, so 18 twips (1.5)
// give 2 pixels.
int pixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

double pixelsF(double twips) { return twips / kTwipsPerPixel; }

QPointF pixelsF(double xTwips, double yTwips) { return {pixelsF(xTwips), pixelsF(yTwips)}; }

double twips(double pixels) { return pixels * kTwipsPerPixel; }

QRect pixelRect(int left, int top, int width, int height)
{
    // Left 6 and width 18 give edges 1 and 2, a width of 1, though 18 alone rounds to 2.
    const int x = pixels(left);
    const int y = pixels(top);
    return QRect(x, y, pixels(left + width) - x, pixels(top + height) - y);
}

int fontPixels(double points) { return pixels(points * 20.0); }

} // namespace rt
