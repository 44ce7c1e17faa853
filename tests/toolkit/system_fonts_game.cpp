// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as it would start with the system's whole font configuration
// from the first text on: the reference that the cheat box's glyphs are
// compared with.
#include "cromivo_settings.h"
#include "game/program.h"

int main(int, char* argv[])
{
    game::Program program(argv[0], configuredCheatSettings(), {}, toolkit::StartFonts::System);
    program.start();
    return program.exec();
}
