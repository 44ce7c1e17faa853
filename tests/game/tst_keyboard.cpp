// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing with the keys: the slot cursor, its keys, where they act, the
// frame that shows it, and the drop a key makes. Runs on the "minimal"
// platform, whose drags run on Qt's own mouse events, so that a key's drop
// can be set beside a real one.

#include "support/gamefixture.h"

#include "support/drops.h"

#include <QBackingStore>
#include <QScrollBar>

#include <map>

namespace {

// Presses a key where the focus is, as the player does: on the focused
// control, or on the window when no control has the focus.
void press(GameFixture& g, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &g.w(), key, modifiers);
}

// Keys written as in "1 Right KP3 Left": digits, keypad digits, arrows.
void pressAll(GameFixture& g, const QString& keys)
{
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k == QLatin1String("Left"))
            press(g, Qt::Key_Left);
        else if (k == QLatin1String("Right"))
            press(g, Qt::Key_Right);
        else if (k.startsWith(QLatin1String("KP")))
            press(g, Qt::Key(Qt::Key_0 + k.mid(2).toInt()), Qt::KeypadModifier);
        else
            press(g, Qt::Key(Qt::Key_0 + k.toInt()));
    }
}

QString tags(GameFixture& g)
{
    QString all;
    for (int slot = 1; slot <= 5; ++slot)
        all += g.tag(slot);
    return all;
}

const QColor kDrawn[] = {QColor(), drawn::kRed, drawn::kGreen, drawn::kBlue, drawn::kYellow};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysPaintTheCursorSlot_data();
    void keysPaintTheCursorSlot();
    void eachRowStartsOnSlotOne();
    void textBoxesTypeAndTheScrollBarScrolls();
    void frameShowsOnlyAfterAKey();
    void oneFrameOnTheScreen();
    void frameHasFourSides_data();
    void frameHasFourSides();
    void modifiedKeysDoNothing_data();
    void modifiedKeysDoNothing();
    void cursorKeysTakeTheFocus_data();
    void cursorKeysTakeTheFocus();
    void enterChecksAfterTheCursorWhereverTheFocusWas();
    void aKeyDropsAsTheMouseDoes();
    void enterOnTheCheckBoxChecksAndTakesItsFocus_data();
    void enterOnTheCheckBoxChecksAndTakesItsFocus();
};

void TestKeyboard::keysPaintTheCursorSlot_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<int>("cursor");

    QTest::newRow("five colours in a row") << "1 2 3 4 1" << "12341" << 1;
    QTest::newRow("the keypad") << "KP1 KP2 KP3 KP4" << "12340" << 5;
    QTest::newRow("right skips a slot") << "Right Right 4" << "00400" << 4;
    QTest::newRow("left from slot 1 is slot 5") << "Left 3" << "00003" << 1;
    QTest::newRow("wraps after slot 5") << "Right Right Right Right 2 3" << "30002" << 2;
    QTest::newRow("five rights come back") << "Right Right Right Right Right 1" << "10000" << 2;
    QTest::newRow("repainting a slot") << "1 Left 2 Left 4" << "40000" << 2;
    QTest::newRow("arrows alone paint nothing") << "Left Left Right" << "00000" << 5;
}

void TestKeyboard::keysPaintTheCursorSlot()
{
    QFETCH(QString, keys);
    QFETCH(QString, tags);
    QFETCH(int, cursor);

    GameFixture g(QStringLiteral("11111"));
    g.start();
    pressAll(g, keys);
    QCOMPARE(::tags(g), tags);
    QCOMPARE(g.w().keyboardPlay().slot(), cursor);
    // Each painted slot shows its colour's car and its peg on row 1.
    for (rt::Int16 slot = 1; slot <= 5; ++slot) {
        const int colour = tags.at(slot - 1).digitValue();
        QCOMPARE(g.w().ImgOggetto(slot).picture().cacheKey(), g.w().ImgOgCol(colour).picture().cacheKey());
        if (colour > 0)
            QCOMPARE(g.board(board::guessPegX(slot), board::rowY(1)), kDrawn[colour]);
    }
    QCOMPARE(g.w().CmdVerifica->isEnabled(), !tags.contains(QLatin1Char('0')));
}

void TestKeyboard::eachRowStartsOnSlotOne()
{
    GameFixture g(QStringLiteral("11112"));
    g.start();
    pressAll(g, QStringLiteral("Right Right 2 2 2 2 2"));
    QCOMPARE(g.w().keyboardPlay().slot(), 3);
    // Enter checks the guess, as it always has; the next row starts on
    // slot 1 with the slots emptied.
    press(g, Qt::Key_Return);
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
    QCOMPARE(g.w().keyboardPlay().slot(), 1);
    QCOMPARE(tags(g), QStringLiteral("00000"));
    pressAll(g, QStringLiteral("1 1 1 1 2"));
    QCOMPARE(g.board(board::guessPegX(5), board::rowY(2)), drawn::kGreen);
    press(g, Qt::Key_Return);
    QVERIFY(g.ended());
    QCOMPARE(g.messages.shown.size(), 1);
}

void TestKeyboard::textBoxesTypeAndTheScrollBarScrolls()
{
    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    w.Text6->setFocus();
    pressAll(g, QStringLiteral("1 2 Left 3 KP4"));
    QCOMPARE(w.Text6->text(), QStringLiteral("1342"));
    QCOMPARE(tags(g), QStringLiteral("00000"));
    QCOMPARE(w.keyboardPlay().slot(), 1);
    // Reached with Tab, the box's text is selected, so what is typed
    // replaces it, even when the keys come at once.
    w.Command1->setFocus();
    w.Text6->setFocus(Qt::BacktabFocusReason);
    QTest::keyClicks(w.Text6, QStringLiteral("BR"));
    QCOMPARE(w.Text6->text(), QStringLiteral("BR"));
    w.Command1->setFocus();
    w.Text6->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(w.Text6->selectedText(), QStringLiteral("BR"));

    // On the scroll bar the arrows are the bar's: they scroll the board and
    // move no cursor. The colour keys still paint.
    for (int row = 1; row <= 11; ++row)
        g.play(QStringLiteral("22222"));
    w.VScroll1->setFocus();
    QCOMPARE(int(w.VScroll1->value()), 1200);
    press(g, Qt::Key_Up);
    QCOMPARE(w.VScroll1->value(), rt::Int16(1100));
    press(g, Qt::Key_Right);
    QCOMPARE(w.VScroll1->value(), rt::Int16(1000));
    press(g, Qt::Key_Left);
    QCOMPARE(w.VScroll1->value(), rt::Int16(1100));
    QCOMPARE(w.keyboardPlay().slot(), 1);
    pressAll(g, QStringLiteral("3"));
    QCOMPARE(g.tag(1), QStringLiteral("3"));
}

void TestKeyboard::frameShowsOnlyAfterAKey()
{
    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    const QRect around =
        w.ImgOggetto(1).geometry().united(w.ImgOggetto(2).geometry()).adjusted(-3, -3, 3, 3).intersected(w.rect());
    auto look = [&] { return w.grab(around).toImage(); };
    // The line of the frame around a slot, in the grabbed picture.
    auto onFrame = [&](int slot, int x, int y) {
        const QRect frame = w.ImgOggetto(slot).geometry().adjusted(-2, -2, 1, 1).translated(-around.topLeft());
        return frame.contains(x, y) && !frame.adjusted(1, 1, -1, -1).contains(x, y);
    };
    const QImage start = look();
    // A game played with the mouse shows no frame.
    g.drop(3, 1);
    g.drop(1, 2);
    const QImage mouse = look();
    QVERIFY(!w.keyboardPlay().shown());
    for (int y = 0; y < mouse.height(); ++y)
        for (int x = 0; x < mouse.width(); ++x)
            if (onFrame(1, x, y) || onFrame(2, x, y))
                QCOMPARE(mouse.pixel(x, y), start.pixel(x, y));

    // A key that only moves the cursor: its frame shows around slot 2, and
    // nothing else changes.
    press(g, Qt::Key_Right);
    QVERIFY(w.keyboardPlay().shown());
    const QImage keyed = look();
    int framed = 0;
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x) {
            if (!onFrame(2, x, y))
                QCOMPARE(keyed.pixel(x, y), mouse.pixel(x, y));
            else
                framed += keyed.pixel(x, y) == qRgb(0, 0, 0);
        }
    QVERIFY2(framed > 40, qPrintable(QString::number(framed)));
}

void TestKeyboard::oneFrameOnTheScreen()
{
    // What the window shows after the repaints that the keys themselves
    // cause, read from its backing store: a grab would paint it all afresh
    // and hide a frame left behind.
    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    auto framedSlots = [&] {
        QApplication::processEvents();
        const QImage shown = static_cast<QImage*>(w.backingStore()->paintDevice())->copy();
        QList<int> framed;
        for (int slot = 1; slot <= 5; ++slot) {
            const QRect ring = w.ImgOggetto(slot).geometry().adjusted(-2, -2, 1, 1).intersected(w.rect());
            int black = 0;
            for (int x = ring.left(); x <= ring.right(); ++x)
                black += (shown.pixel(x, ring.top()) & 0xffffff) == 0;
            if (black > 8)
                framed << slot;
        }
        return framed;
    };
    QCOMPARE(framedSlots(), QList<int>());
    const std::pair<const char*, int> steps[] = {
        {"Right", 2}, {"Right Right 3", 5}, {"Left Left 1", 4}, {"Right 2 4", 2}, {"Left", 1}};
    for (const auto& [keys, cursor] : steps) {
        pressAll(g, QString::fromLatin1(keys));
        QCOMPARE(w.keyboardPlay().slot(), cursor);
        QCOMPARE(framedSlots(), QList<int>{cursor});
    }
}

void TestKeyboard::frameHasFourSides_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("slot");

    QTest::newRow("slot 1, at the window's left edge") << "Right Left" << 1;
    QTest::newRow("slot 2") << "Right" << 2;
    QTest::newRow("slot 3") << "Right Right" << 3;
    QTest::newRow("slot 4") << "Left Left" << 4;
    QTest::newRow("slot 5") << "Left" << 5;
}

void TestKeyboard::frameHasFourSides()
{
    QFETCH(QString, keys);
    QFETCH(int, slot);

    // The dotted frame stands two pixels outside the slot and one past its
    // far edges; where that would leave the window (slot 1 touches its left
    // edge), the side is drawn on the window's edge instead, so that every
    // side shows. Read from what the window shows after the keys' repaints.
    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    pressAll(g, keys);
    QCOMPARE(w.keyboardPlay().slot(), slot);
    QApplication::processEvents();
    const QImage shown = static_cast<QImage*>(w.backingStore()->paintDevice())->copy();
    const QRect frame = w.ImgOggetto(slot).geometry().adjusted(-2, -2, 1, 1).intersected(w.rect());
    // The longest run of pixels that are not black along a side.
    auto gap = [&](QPoint from, QPoint step, int length) {
        int longest = 0, run = 0;
        for (int i = 0; i < length; ++i) {
            run = (shown.pixel(from + step * i) & 0xffffff) == 0 ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const std::pair<const char*, int> sides[] = {
        {"top", gap(frame.topLeft(), QPoint(1, 0), frame.width())},
        {"bottom", gap(frame.bottomLeft(), QPoint(1, 0), frame.width())},
        {"left", gap(frame.topLeft(), QPoint(0, 1), frame.height())},
        {"right", gap(frame.topRight(), QPoint(0, 1), frame.height())},
    };
    // A dotted line: a black pixel in every three.
    QStringList broken;
    for (const auto& [side, longest] : sides)
        if (longest > 2)
            broken << QStringLiteral("%1 side: %2 pixels in a row not black").arg(QLatin1String(side)).arg(longest);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
}

void TestKeyboard::modifiedKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier);
    QTest::newRow("Alt+2") << int(Qt::Key_2) << int(Qt::AltModifier);
    QTest::newRow("Shift+3") << int(Qt::Key_3) << int(Qt::ShiftModifier);
    QTest::newRow("Meta+4") << int(Qt::Key_4) << int(Qt::MetaModifier);
    QTest::newRow("Ctrl+keypad 1") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("Alt+keypad 3") << int(Qt::Key_3) << int(Qt::AltModifier | Qt::KeypadModifier);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier);
}

void TestKeyboard::modifiedKeysDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    press(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tags(g), QStringLiteral("00000"));
    QCOMPARE(w.keyboardPlay().slot(), 1);
    QVERIFY(!w.keyboardPlay().shown());
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(w.PicPrecedente->kept().empty());
}

void TestKeyboard::cursorKeysTakeTheFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("tags");

    // A button would take the arrows to move the focus, a check box too.
    QTest::newRow("check box") << "ChkMantieni" << "Right Right 3" << "00300";
    QTest::newRow("CHEAT") << "Command1" << "Right Right 3" << "00300";
    QTest::newRow("EXIT") << "CmdUscita" << "Left 4" << "00004";
    QTest::newRow("board") << "PicPrecedente" << "Right 2" << "02000";
    QTest::newRow("sliver") << "Picture1" << "Right Right 1" << "00100";
    // The scroll bar keeps its arrows; a colour key is the cursor's.
    QTest::newRow("scroll bar") << "VScroll1" << "3" << "30000";
}

void TestKeyboard::cursorKeysTakeTheFocus()
{
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, tags);

    GameFixture g(QStringLiteral("11111"));
    g.start();
    auto& w = g.w();
    const std::map<QString, QWidget*> controls = {{"ChkMantieni", w.ChkMantieni}, {"Command1", w.Command1},
                                                  {"CmdUscita", w.CmdUscita},     {"PicPrecedente", w.PicPrecedente},
                                                  {"Picture1", w.Picture1},       {"VScroll1", w.VScroll1}};
    QWidget* focused = controls.at(control);
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);
    pressAll(g, keys);
    QCOMPARE(::tags(g), tags);
    // No control keeps the keyboard focus: the cursor has it.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(w.CmdVerifica->isDefault());
}

void TestKeyboard::enterChecksAfterTheCursorWhereverTheFocusWas()
{
    // A wrong pass phrase, and CHEAT clicked: its box comes and goes, and
    // the focus is back on CHEAT. The player then uses the cursor: Enter
    // checks the row and does not press CHEAT again.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    w.Text6->setFocus();
    QTest::keyClicks(w.Text6, QStringLiteral("ciao"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(g.messages.shown.size(), 1);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    pressAll(g, QStringLiteral("Left 1 2 3 4 1"));
    QCOMPARE(QApplication::focusWidget(), nullptr);
    press(g, Qt::Key_Return);
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
    QCOMPARE(g.messages.shown.size(), 1);

    // Tab starts the tab order afresh, at its first control; Shift+Tab at
    // its last.
    press(g, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Picture1);
    pressAll(g, QStringLiteral("Right"));
    press(g, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.ChkMantieni);
    // A button reached with Tab still takes Enter.
    press(g, Qt::Key_Backtab, Qt::ShiftModifier);
    press(g, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    press(g, Qt::Key_Return);
    QCOMPARE(g.messages.shown.size(), 2);
    QCOMPARE(g.messages.shown.last().text, QStringLiteral("HAI SBAGLIATO"));
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
}

namespace {

// What a row of drops leaves: the slots' tags, whether VERIFICA is on, the
// colour last dropped, and every circle the board keeps.
struct Outcome
{
    QString tags;
    bool checkEnabled;
    rt::Int16 lastColour;
    QStringList circles;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcomeOf(GameFixture& g)
{
    Outcome o{tags(g), g.w().CmdVerifica->isEnabled(), g.form.ColoreScelto, {}};
    for (const rt::PictureBox::Circle& c : g.w().PicPrecedente->kept())
        o.circles << QStringLiteral("%1,%2 r%3 %4 %5 %6")
                         .arg(c.x)
                         .arg(c.y)
                         .arg(c.radius)
                         .arg(c.outline.name(), c.fill.name())
                         .arg(int(c.style));
    return o;
}

} // namespace

void TestKeyboard::aKeyDropsAsTheMouseDoes()
{
    // The same guess, a repainted slot and the kept colours of the row
    // before: once with real drags of the tiles, once with the keys.
    const QString code = QStringLiteral("21133");
    const QString first = QStringLiteral("31412");
    const int second[][2] = {{4, 1}, {4, 1}, {2, 3}}; // colour, slot
    Outcome byMouse, byKeys;
    {
        GameFixture g(code);
        g.start();
        g.w().ChkMantieni->setValue(1);
        for (int slot = 1; slot <= 5; ++slot)
            dragWithMouse(&g.w().ImgColore(first.at(slot - 1).digitValue()), QPoint(16, 16), &g.w().ImgOggetto(slot),
                          QPoint(10, 10));
        QTest::mouseClick(g.w().CmdVerifica, Qt::LeftButton);
        for (const auto& [colour, slot] : second)
            dragWithMouse(&g.w().ImgColore(colour), QPoint(16, 16), &g.w().ImgOggetto(slot), QPoint(10, 10));
        byMouse = outcomeOf(g);
    }
    {
        GameFixture g(code);
        g.start();
        g.w().ChkMantieni->setValue(1);
        pressAll(g, QStringLiteral("3 1 4 1 2"));
        press(g, Qt::Key_Return);
        pressAll(g, QStringLiteral("4 Left 4 Right 2"));
        byKeys = outcomeOf(g);
    }
    QCOMPARE(byKeys.tags, byMouse.tags);
    QCOMPARE(byKeys.checkEnabled, byMouse.checkEnabled);
    QCOMPARE(byKeys.lastColour, byMouse.lastColour);
    QCOMPARE(byKeys.circles, byMouse.circles);
    // Row 2: slot 1 repainted, slot 3 dropped on, the rest hatched: VERIFICA
    // is on again, as after any drop on a kept row.
    QCOMPARE(byKeys.tags, QStringLiteral("41212"));
    QVERIFY(byKeys.checkEnabled);
}

void TestKeyboard::enterOnTheCheckBoxChecksAndTakesItsFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("way");     // how the control came to have the focus
    QTest::addColumn<bool>("keysFirst"); // the row filled with the cursor's keys, or by mouse drops
    QTest::addColumn<bool>("ticked");    // the check box's state after it

    for (bool keysFirst : {false, true}) {
        const char* filled = keysFirst ? "keys" : "mouse";
        QTest::addRow("%s: check box clicked, Enter", filled) << "ChkMantieni" << "click" << keysFirst << true;
        QTest::addRow("%s: check box reached with Tab, Enter", filled) << "ChkMantieni" << "Tab" << keysFirst << false;
        QTest::addRow("%s: check box ticked with Space, Enter", filled) << "ChkMantieni" << "Space" << keysFirst << true;
        QTest::addRow("%s: board clicked, Enter", filled) << "PicPrecedente" << "click" << keysFirst << false;
    }
}

void TestKeyboard::enterOnTheCheckBoxChecksAndTakesItsFocus()
{
    QFETCH(QString, control);
    QFETCH(QString, way);
    QFETCH(bool, keysFirst);
    QFETCH(bool, ticked);

    // Enter on the check box (or the board) presses VERIFICA, and the check
    // takes the keyboard focus from it, however it came to have the focus
    // and whether or not the cursor's keys were used: no control keeps the
    // focus after a check, as after a click on VERIFICA.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    if (keysFirst)
        pressAll(g, QStringLiteral("4 4 4 4 4"));
    else
        for (int slot = 1; slot <= 5; ++slot)
            g.drop(4, slot);
    QWidget* focused = control == QLatin1String("ChkMantieni") ? static_cast<QWidget*>(w.ChkMantieni) : w.PicPrecedente;
    if (way == QLatin1String("click")) {
        QTest::mouseClick(focused, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    } else if (way == QLatin1String("Tab")) {
        // CHEAT, the scroll bar, the check box.
        w.Command1->setFocus(Qt::TabFocusReason);
        press(g, Qt::Key_Tab);
        press(g, Qt::Key_Tab);
    } else {
        w.ChkMantieni->setFocus(Qt::TabFocusReason);
        press(g, Qt::Key_Space);
    }
    QCOMPARE(QApplication::focusWidget(), focused);
    press(g, Qt::Key_Return);
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(w.CmdVerifica->isDefault());
    QCOMPARE(w.ChkMantieni->isChecked(), ticked);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
