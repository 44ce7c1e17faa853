// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cromivo_settings.h"
#include "game/program.h"
#include "options.h"

#include <cstdio>

// Answers a help or version request on standard output before any game object exists; otherwise
// builds the game, starts it and returns what its exec() gives.
int main(int argc, char* argv[])
{
    const app::Request request = app::requestOf(argc, argv);
    if (request != app::Request::Play)
        return app::answer(request, stdout);

    game::Program program(argv[0], configuredCheatSettings());
    program.start();
    return program.exec();
}
