// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace rt {

// The random numbers the procedures draw.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Seeds the generator from the clock.
    virtual void randomize() = 0;
    // The next number r, 0 <= r < 1, in single precision.
    virtual float next() = 0;
};

// Modal message boxes with one OK button and no icon.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Returns when the player has closed the box. The title is never empty
    // here: the run time puts the application title in when none is given.
    virtual void show(const QString& text, const QString& title) = 0;
};

// Ends the program with an exit status: 0 when it ends as the game ends it or
// the player closes it, 1 when a run-time error stopped it.
class ProgramEndService
{
public:
    virtual ~ProgramEndService() = default;
    virtual void end(int status) = 0;
};

} // namespace rt
