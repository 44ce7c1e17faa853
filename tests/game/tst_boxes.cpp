// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// While a message box waits for the player, no press reaches the game:
// neither through the box's modality, which holds the mouse and the keys,
// nor around it, as an assistive tool's press of a control does. The real
// message box is open when the press comes.

#include "game/form1.h"
#include "support/drops.h"
#include "support/recorders.h"
#include "toolkit/look.h"
#include "toolkit/qtservices.h"

#include <QAccessible>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Every warning Qt or the program prints while a test runs.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The offscreen platform of the tests says it cannot fix a window's
    // size, as a message box asks; a display can.
    const bool offscreenNotice = text == QLatin1String("This plugin does not support propagateSizeHints()");
    if (type != QtDebugMsg && type != QtInfoMsg && !offscreenNotice)
        warnings << text;
    previousHandler(type, context, text);
}

// The real message box, counted.
class CountedBox : public toolkit::QtMessageBox
{
public:
    void show(const QString& text, const QString& title) override
    {
        shown << text;
        toolkit::QtMessageBox::show(text, title);
    }
    QStringList shown;
};

// Presses a button as an assistive tool does, with its accessible action;
// the button clicks a moment later, as if pressed and let go.
void pressAround(QAbstractButton* button)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        toolkit::applyFixedLook();
        previousHandler = qInstallMessageHandler(recordWarnings);
    }

    void pressBehindABox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pressed");
        for (const char* box : {"the cheat's answer", "the end of the game"})
            for (const char* pressed : {"CmdUscita", "Command1"})
                QTest::addRow("%s, %s", box, pressed) << QString::fromLatin1(box) << QString::fromLatin1(pressed);
    }
    void pressBehindABox()
    {
        QFETCH(QString, box);
        QFETCH(QString, pressed);
        warnings.clear();
        CountedBox messages;
        RecordingProgramEnd programEnd;
        rt::Runtime runtime{messages, programEnd};
        // The code 4 4 4 4 4; every row below is 1 1 1 1 1.
        ScriptedRandom random({0.9f});
        game::Form1 form(runtime, random, {game::CheatSettings::digestOf("BRUZO"), "ZOT"});
        auto& w = form.window();
        messages.setParentWindow(&w);
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const bool atTheEnd = box == QLatin1String("the end of the game");
        QAbstractButton* control = pressed == QLatin1String("CmdUscita") ? w.CmdUscita : w.Command1;

        // Once the box is up: the press; once the button has clicked, the
        // box closed as the player closes it.
        bool seen = false;
        auto whenTheBoxIsUp = [&] {
            QTimer::singleShot(0, [&] {
                auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(open);
                seen = true;
                QObject::connect(control, &QAbstractButton::clicked, open, [open] {
                    QTimer::singleShot(0, open, [open] { QTest::keyClick(open, Qt::Key_Return); });
                });
                pressAround(control);
            });
        };
        if (atTheEnd) {
            for (int row = 1; row <= 25; ++row) {
                for (int slot = 1; slot <= 5; ++slot)
                    dropTile(w.ImgColore(1), w.ImgOggetto(slot));
                if (row == 25)
                    whenTheBoxIsUp();
                QTest::mouseClick(w.CmdVerifica, Qt::LeftButton);
            }
        } else {
            w.Text6->setText(QStringLiteral("ciao"));
            whenTheBoxIsUp();
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        }
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        // One box, the one the procedure opened; the program ends only as
        // the game ends it, after the box.
        QCOMPARE(messages.shown, QStringList{atTheEnd ? QStringLiteral("BASTA NON SAI GIOCARE RITIRATI !!")
                                                      : QStringLiteral("HAI SBAGLIATO")});
        QCOMPARE(programEnd.ends, atTheEnd ? 1 : 0);
        QCOMPARE(runtime.hasEnded(), atTheEnd);
        if (atTheEnd)
            QCOMPARE(programEnd.status, 0);
        else
            QCOMPARE(form.Tentativo, rt::Int16(1));
        QCOMPARE(warnings, QStringList());
        // Once the box is gone, a press acts again.
        if (!atTheEnd) {
            QSignalSpy clicked(w.CmdUscita, &QAbstractButton::clicked);
            pressAround(w.CmdUscita);
            QVERIFY(clicked.wait());
            QCOMPARE(programEnd.ends, 1);
        }
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
