// Where the start goes: the program's start, step by step, with the time of
// each step. Needs a display; prints one line per step.

#include "cromivo_settings.h"
#include "game/form1.h"
#include "runtime/fonts.h"
#include "runtime/qtservices.h"
#include "window/pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    auto lap = [&](const char* what) {
        std::printf("%-28s %7.2f ms\n", what, double(step.nsecsElapsed()) / 1e6);
        step.restart();
    };

    // As the program does it.
    rt::preloadFontConfiguration();
    QApplication app(argc, argv);
    window::Pictures::preload();
    lap("application object");
    rt::registerFontSubstitutes();

    rt::ClockRandom random;
    rt::QtMessageBox messages;
    rt::QtProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);
    game::Form1 form(runtime, random, configuredCheatSettings());
    lap("window, controls, pictures");
    form.window().start();
    lap("load, show, activate");
    while (!form.window().windowHandle() || !form.window().windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    lap("mapped, exposed, painted");
    form.window().repaint();
    QApplication::processEvents();
    lap("a second full paint");
    std::printf("%-28s %7.2f ms\n", "total", double(total.nsecsElapsed()) / 1e6);
    return 0;
}
