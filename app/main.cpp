#include "cromivo_settings.h"
#include "game/form1.h"
#include "runtime/fonts.h"
#include "runtime/qtservices.h"
#include "runtime/runtime.h"
#include "window/pictures.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Loading the font configuration needs no Qt at all: it runs beside the
    // application object's start. The pictures are decoded beside the
    // window's construction, once Qt is up.
    rt::preloadFontConfiguration();
    QApplication app(argc, argv);
    window::Pictures::preload();
    QApplication::setApplicationName(QStringLiteral("Cromivo"));
    // Lets desktops match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cromivo"));
    rt::registerFontSubstitutes();

    rt::ClockRandom random;
    rt::QtMessageBox messages;
    rt::QtProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);

    game::Form1 form(runtime, random, configuredCheatSettings());
    messages.setParentWindow(&form.window());
    QApplication::setWindowIcon(form.window().windowIcon());

    form.window().start();
    if (runtime.hasEnded())
        return runtime.exitStatus();
    return QApplication::exec();
}
