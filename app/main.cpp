#include "cromivo_settings.h"
#include "game/form1.h"
#include "runtime/fonts.h"
#include "runtime/qtservices.h"
#include "runtime/runtime.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cromivo"));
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
        return 0;
    return QApplication::exec();
}
