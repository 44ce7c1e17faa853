// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>

namespace app {

// What the command line asks of the program. The game itself takes no
// arguments; the two options every command-line program has are answered
// without a display, and any other argument is ignored.
enum class Request { Play, Help, Version };

// The first --help or --version among the arguments, or Play.
Request requestOf(int argc, const char* const argv[]);

// Writes the answer to Help or Version; the exit status: 0, or 1 when the
// text could not be written (a closed or full output), after saying so.
int answer(Request request, std::FILE* out);

} // namespace app
