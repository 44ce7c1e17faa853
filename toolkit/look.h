// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// Gives the application the one look its window was drawn for, on every
// desktop: the Fusion style with its light colours, the run time's default
// font for everything without a font of its own (message boxes included),
// left-to-right layout, the font substitutes, focus frames on whatever has
// the focus, and buttons without icons. A light or dark desktop theme, a
// style override or the locale change none of it. Call once, after the
// application object exists and before any window is made.
void applyFixedLook();

} // namespace toolkit
