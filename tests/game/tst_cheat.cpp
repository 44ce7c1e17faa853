// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cheat_expected.h"
#include "cromivo_settings.h"
#include "support/gamefixture.h"

#include <QKeyEvent>

using rt::Int16;

namespace {

// Marks the rows that should show the code. Other rows hold the text of the message box they
// expect, so `entries()` takes its branch by comparing with this value.
const QString kReveal = QStringLiteral("reveal");

// Key presses that type a text, accented letters included.
void type(QWidget* target, const QString& text)
{
    // One press and release per QChar: the character travels as the event's text under
    // `Key_unknown`, so a letter with no key code of its own is typed too. An empty text sends
    // nothing.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Types an entry into the cheat box and clicks CHEAT, as a player does.
void enterAndClick(GameFixture& g, const QString& entry)
{
    auto* box = g.w().Text6;
    box->setFocus();
    // Emptied first because `type()` inserts at the cursor; an empty entry then leaves the box
    // empty.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, entry);
    // A mismatch here returns from this helper alone: CHEAT is not clicked, and the caller goes on
    // to its own checks.
    QCOMPARE(box->text(), entry);
    QTest::mouseClick(g.w().Command1, Qt::LeftButton);
}

bool codeShown(GameFixture& g)
{
    auto& w = g.w();
    return w.Text1->isVisible() && w.Text2->isVisible() && w.Text3->isVisible() && w.Text4->isVisible() &&
           w.Text5->isVisible();
}

// Not the negation of `codeShown()`: with some of the five boxes visible and others not, both
// return false, so a partial reveal fails whichever one a test asks for.
bool codeHidden(GameFixture& g)
{
    auto& w = g.w();
    return !w.Text1->isVisible() && !w.Text2->isVisible() && !w.Text3->isVisible() && !w.Text4->isVisible() &&
           !w.Text5->isVisible();
}

} // namespace

// The entries are built from `kExpectedPhrase` and `kExpectedDecoy`, while the game gets
// `configuredCheatSettings()`; the two must describe the same texts. Each test makes its own
// GameFixture, so no state passes between rows.
class TestCheat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entries_data();
    void entries();
    void correctingAWrongEntryReveals();
    void revealedBoxesStandUnderTheirSlots();
    void revealChangesNoGameState();
    void exitPathsEndWithNoMessage_data();
    void exitPathsEndWithNoMessage();
};

void TestCheat::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("outcome");

    const QString phrase = kExpectedPhrase;
    const QString decoy = kExpectedDecoy;
    const QString wrong = QStringLiteral("HAI SBAGLIATO");
    QTest::newRow("the pass phrase") << phrase << kReveal;
    // A phrase with no capitals, such as "123", is its own lower case, and this row must then
    // expect the reveal.
    QTest::newRow("in lower case") << phrase.toLower() << (phrase.toLower() == phrase ? kReveal : wrong);
    QTest::newRow("leading blank") << " " + phrase << wrong;
    QTest::newRow("trailing blank") << phrase + " " << wrong;
    QTest::newRow("inside a longer text") << "X" + phrase + "X" << wrong;
    QTest::newRow("a part of it") << phrase.left(phrase.size() - 1) << wrong;
    QTest::newRow("the decoy word") << decoy << QStringLiteral("CRETINO");
    QTest::newRow("decoy in lower case") << decoy.toLower() << (decoy.toLower() == decoy ? "CRETINO" : wrong);
    QTest::newRow("decoy with a blank") << decoy + " " << wrong;
    QTest::newRow("empty") << QString() << wrong;
    QTest::newRow("several thousand characters") << QString(5000, QChar('B')) + phrase << wrong;
    // What the defaults do when other texts were configured.
    QTest::newRow("default pass phrase") << "BRUZO"
                                         << (phrase == "BRUZO" ? kReveal : decoy == "BRUZO" ? "CRETINO" : wrong);
    // The phrase is compared before the decoy, so a text configured as both counts as the phrase.
    // With the phrase "ZOT" this row expects the reveal, with the decoy "ZOT" CRETINO, otherwise
    // the wrong-entry message.
    QTest::newRow("default decoy") << "ZOT" << (phrase == "ZOT" ? kReveal : decoy == "ZOT" ? "CRETINO" : wrong);
}

void TestCheat::entries()
{
    QFETCH(QString, entry);
    QFETCH(QString, outcome);

    GameFixture g(QStringLiteral("31242"), configuredCheatSettings());
    g.start();
    enterAndClick(g, entry);

    if (outcome == kReveal) {
        QVERIFY(codeShown(g));
        QVERIFY(g.messages.shown.isEmpty());
    } else {
        QVERIFY(codeHidden(g));
        QCOMPARE(g.messages.shown, (QList<Message>{{outcome, "Cromivo"}}));
    }
    // Whatever the outcome, the entry stays in the box for the player to correct, and the program
    // keeps running.
    QCOMPARE(g.w().Text6->text(), entry);
    QCOMPARE(g.programEnd.ends, 0);
}

void TestCheat::correctingAWrongEntryReveals()
{
    GameFixture g(QStringLiteral("31242"), configuredCheatSettings());
    g.start();
    enterAndClick(g, kExpectedPhrase + "!");
    QCOMPARE(g.messages.shown.size(), 1);
    QCOMPARE(g.w().Text6->text(), kExpectedPhrase + "!");
    QVERIFY(codeHidden(g));

    // Correct the entry in place.
    QTest::keyClick(g.w().Text6, Qt::Key_Backspace);
    // Clicked directly, since `enterAndClick()` would clear the box and lose the correction made
    // in place.
    QTest::mouseClick(g.w().Command1, Qt::LeftButton);
    QVERIFY(codeShown(g));

    // A second reveal changes nothing.
    const QImage before = g.w().grab().toImage();
    QTest::mouseClick(g.w().Command1, Qt::LeftButton);
    QVERIFY(codeShown(g));
    QCOMPARE(g.messages.shown.size(), 1);
    QCOMPARE(g.w().grab().toImage(), before);
}

void TestCheat::revealedBoxesStandUnderTheirSlots()
{
    const QString code = QStringLiteral("31242");
    GameFixture g(code, configuredCheatSettings());
    g.start();
    enterAndClick(g, kExpectedPhrase);
    auto& w = g.w();
    rt::TextBox* boxes[] = {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5};
    for (int n = 1; n <= 5; ++n) {
        const QRect box = boxes[n - 1]->geometry();
        const QRect slot = w.ImgOggetto(n).geometry();
        QCOMPARE(box.left(), slot.left());
        // `QRect::bottom()` is the last row inside the slot, so the box may start on the very next
        // pixel but not overlap.
        QVERIFY(box.top() > slot.bottom());
        QCOMPARE(boxes[n - 1]->text(), QString(code.at(n - 1)));
    }
}

void TestCheat::revealChangesNoGameState()
{
    GameFixture g(QStringLiteral("31242"), configuredCheatSettings());
    g.start();
    g.play(QStringLiteral("11111"));
    enterAndClick(g, kExpectedPhrase);
    QCOMPARE(g.form.Tentativo, Int16(2));
    // The new row is still empty, so VERIFICA must stay off after the reveal.
    QVERIFY(!g.w().CmdVerifica->isEnabled());
    g.play(QStringLiteral("31242"));
    // 11111 misses 31242 and moves the game to attempt 2; the win then reports 2, so the reveal
    // cost no attempt.
    QCOMPARE(g.messages.shown.last().text, QStringLiteral("SEI UN FENOMENO hai indovinato in 2 prove "));
}

void TestCheat::exitPathsEndWithNoMessage_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("EXIT button") << "button";
    QTest::newRow("Esc in the cheat box") << "escape";
    QTest::newRow("closing the window") << "close";
}

void TestCheat::exitPathsEndWithNoMessage()
{
    QFETCH(QString, how);
    GameFixture g(QStringLiteral("31242"), configuredCheatSettings());
    g.start();
    // Colour 2 on slot 2 leaves a row begun but unchecked, and slot 3 empty for the last check.
    g.drop(2, 2);
    if (how == "button") {
        QTest::mouseClick(g.w().CmdUscita, Qt::LeftButton);
    } else if (how == "escape") {
        g.w().Text6->setFocus();
        QTest::keyClicks(g.w().Text6, "ab");
        QTest::keyClick(g.w().Text6, Qt::Key_Escape);
    } else {
        QVERIFY(g.w().close());
    }
    QCOMPARE(g.programEnd.ends, 1);
    QVERIFY(g.messages.shown.isEmpty());
    // Nothing is handled once the program has ended.
    g.drop(3, 3);
    // Still "0": the late drop of colour 3 left no tag on the slot.
    QCOMPARE(g.tag(3), QStringLiteral("0"));
}

QTEST_MAIN(TestCheat)
#include "tst_cheat.moc"
