// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/int16.h"

#include <QColor>
#include <QString>

#include <array>

namespace window {

// One of the game's four colours: its colour number, the colour its pegs are
// drawn in, and its Italian name. Slot artwork n and tile artwork n show
// colour number n.
struct GameColour
{
    rt::Int16 number;
    QColor fill;
    QString name;
};

// The four colours by number: 1 red, 2 green, 3 blue, 4 yellow. Every part
// of the program that needs one of them takes it from here.
const std::array<GameColour, 4>& gameColours();

// The colour of a number 1..4, or nothing.
const GameColour* gameColour(double number);

// The Italian name of a colour number; an empty slot (0) is "vuota".
QString colourName(double number);

} // namespace window
