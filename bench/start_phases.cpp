// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the start goes: the program's start, step by step, with the time of
// each step. Needs a display; prints one line per step.

#include "cromivo_settings.h"
#include "game/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>

int main(int, char* argv[])
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    auto lap = [&](const char* what) {
        std::printf("%-28s %7.2f ms\n", what, double(step.nsecsElapsed()) / 1e6);
        step.restart();
    };

    game::Program program(argv[0], configuredCheatSettings(), lap);
    program.start();
    lap("load, show, activate");
    auto& window = program.form().window();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    lap("mapped, exposed, painted");
    window.repaint();
    QApplication::processEvents();
    lap("a second full paint");
    std::printf("%-28s %7.2f ms\n", "total", double(total.nsecsElapsed()) / 1e6);
    return 0;
}
