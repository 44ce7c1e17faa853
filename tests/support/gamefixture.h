// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/form1.h"
#include "toolkit/look.h"
#include "support/drops.h"
#include "support/recorders.h"
#include "window/boardgeometry.h"

#include <QTest>

namespace board = window::board;

// The colours the board is drawn in, written out here rather than taken
// from the program, so that a wrong colour in the program fails the tests.
namespace drawn {
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
} // namespace drawn

// A game in the real window with recorders for its message boxes and its
// program end, and a scripted generator that draws a chosen code.
struct GameFixture
{
    // The program's look, set before the window is made.
    bool lookApplied = (toolkit::applyFixedLook(), true);
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime{messages, programEnd};
    ScriptedRandom random;
    game::Form1 form;

    explicit GameFixture(const QString& code = QStringLiteral("12344"),
                         game::CheatSettings cheat = {game::CheatSettings::digestOf("BRUZO"), "ZOT"})
        : random(numbersFor(code)), form(runtime, random, std::move(cheat))
    {
    }

    window::Form1Window& w() { return form.window(); }

    void start()
    {
        w().start();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    bool ended() const { return programEnd.ends > 0; }

    // Drops tile n (colour n) on slot s: the slot's drop procedure runs with
    // the tile as its source.
    void drop(int colour, int slot) { dropTile(w().ImgColore(colour), w().ImgOggetto(slot)); }

    // Places the five colours of a guess such as "31412" and presses VERIFICA.
    void play(const QString& guess)
    {
        for (int slot = 1; slot <= 5; ++slot)
            drop(guess.at(slot - 1).digitValue(), slot);
        QTest::mouseClick(w().CmdVerifica, Qt::LeftButton);
    }

    // The kept image of the board at a point in twips.
    QColor board(double x, double y) const
    {
        return const_cast<GameFixture*>(this)->w().PicPrecedente->keptPixel(x, y);
    }

    QString tag(int slot) { return rt::toText(rt::readMember(&w().ImgOggetto(slot), "Tag")); }

    // Generator numbers that make Form_Load draw the given digits.
    static QList<float> numbersFor(const QString& code)
    {
        QList<float> numbers;
        for (QChar digit : code)
            numbers << (float(digit.digitValue() - 1) + 0.5f) / 4.0f;
        return numbers;
    }
};
