// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/colours.h"

namespace window {

// Lookups scan one constant table built on first use: the name lookup relies on the pointer
// lookup, which reads the table through this accessor.
const std::array<GameColour, 4>& gameColours()
{
    static const std::array<GameColour, 4> colours = {{
        {1, QColor(255, 0, 0), QStringLiteral("rosso")},
        {2, QColor(0, 255, 0), QStringLiteral("verde")},
        {3, QColor(0, 0, 255), QStringLiteral("blu")},
        {4, QColor(255, 255, 0), QStringLiteral("giallo")},
    }};
    return colours;
}

const GameColour* gameColour(double number)
{
    // Iterating by reference matters: the returned address points into the static table, not at a
    // loop copy, so it stays valid after the return.
    for (const GameColour& colour : gameColours())
        if (colour.number == number)
            return &colour;
    return nullptr;
}

QString colourName(double number)
{
    const GameColour* colour = gameColour(number);
    // Any number without an entry ends up here as null, so 5 gives "vuota" just as 0 does.
    return colour ? colour->name : QStringLiteral("vuota");
}

} // namespace window
