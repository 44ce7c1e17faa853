// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Screenshots of the window as the program starts it, for comparing two
// builds pixel for pixel (bench/compare_builds.sh): the start screen, a board
// of 12 rows, and a message box, each read back from the X server.
//
// Usage: snapshots OUTDIR. Needs a display; QT_SCALE_FACTOR sets the density.
// The code is fixed, so that every build draws the same board.

#include "game/form1.h"
#include "toolkit/qtservices.h"
#include "toolkit/toolkit.h"
#include "window/description.h"
#include "support/drops.h"
#include "support/recorders.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void save(QWidget* window, const QString& path)
{
    QTest::qWait(300);
    QApplication::processEvents();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    if (!shot.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    toolkit::Toolkit toolkit(argv[0], {window::description::fontFamilies(), toolkit::StartFonts::Window, {}});
    toolkit::QtMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime{messages, programEnd};
    // The code 1 2 3 4 4.
    ScriptedRandom random({0.125f, 0.375f, 0.625f, 0.875f, 0.875f});
    game::Form1 form(runtime, random, {game::CheatSettings::digestOf("BRUZO"), "ZOT"});
    auto& w = form.window();
    messages.setParentWindow(&w);
    w.start();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    save(&w, out + "/start.png");

    // Twelve guesses that are not the code: the board grows past row 10.
    const char* guesses[] = {"11111", "22222", "33333", "44444", "12341", "21344",
                             "13244", "11344", "12343", "12334", "42341", "31244"};
    for (const char* guess : guesses) {
        for (int slot = 1; slot <= 5; ++slot)
            dropTile(w.ImgColore(guess[slot - 1] - '0'), w.ImgOggetto(slot));
        QTest::mouseClick(w.CmdVerifica, Qt::LeftButton);
    }
    save(&w, out + "/board12.png");

    // The answer to an empty cheat box, in the real message box.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box) {
            save(box, out + "/box.png");
            box->close();
        }
    });
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    return 0;
}
