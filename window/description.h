// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

// Facts of the window's description that more than the window itself needs:
// the texts it shows at the start, in their fonts and places, and the
// families those fonts ask for.
namespace window::description {

// A font as the description writes it: a family, a size in points, bold or
// not. A font without a family is the run time's default font.
struct Font
{
    const char* family = nullptr;
    double points = 0;
    bool bold = false;

    QFont font() const;
};

// Left, Top, Width, Height in twips.
struct Place
{
    int left, top, width, height;

    QRect pixels() const;
};

// A control that shows a caption.
struct Captioned
{
    const char* caption;
    Font font;
    Place place;
};

inline constexpr int kClientWidth = 9504, kClientHeight = 6492;

inline constexpr Captioned kChkMantieni{"Mantieni colori precedenti", {}, {480, 3240, 3735, 255}};
inline constexpr Captioned kCommand1{"CHEAT", {"Times New Roman", 12, true}, {2400, 5760, 1455, 372}};
inline constexpr Captioned kCmdUscita{"EXIT", {"MS Sans Serif", 18}, {1320, 4800, 1575, 495}};
inline constexpr Captioned kCmdVerifica{"VERIFICA", {"MS Sans Serif", 13.8}, {720, 3840, 2655, 615}};
inline constexpr Font kText6Font{"Arial", 12, true};

// What the window shows in text before the player does anything.
inline constexpr Captioned kCaptions[] = {kChkMantieni, kCmdVerifica, kCmdUscita, kCommand1};

// The families of every font the window's texts are drawn in, the run
// time's default font among them, each once.
QStringList fontFamilies();

} // namespace window::description
