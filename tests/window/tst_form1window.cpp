// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/look.h"
#include "toolkit/qtservices.h"
#include "support/windowfixture.h"

#include "artwork/artwork.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

using rt::Int16;

namespace {

// Turns the control name of a data row into the widget of the given window. Single controls come
// from a table; the members of control arrays are told apart by prefix and by their last
// character. "ImgOgCol3" is not in the table, its last digit gives 3, and the result is
// ImgOgCol(3). Only one digit is read, so array indexes must stay within 0 to 9.
QWidget* controlNamed(window::Form1Window& w, const QString& name)
{
    const QHash<QString, QWidget*> byName = {
        {"ChkMantieni", w.ChkMantieni}, {"VScroll1", w.VScroll1},     {"Command1", w.Command1},
        {"Text6", w.Text6},             {"Text5", w.Text5},           {"Text4", w.Text4},
        {"Text3", w.Text3},             {"Text2", w.Text2},           {"Text1", w.Text1},
        {"CmdUscita", w.CmdUscita},     {"CmdVerifica", w.CmdVerifica}, {"PicPrecedente", w.PicPrecedente},
        {"Picture1", w.Picture1},       {"Image2", w.Image2},
    };
    // The table has to be asked before the digit is read: "Text6", "VScroll1" and "Image2" end in
    // digits too, but are single controls and no array members.
    if (byName.contains(name))
        return byName[name];
    const int index = name.back().digitValue();
    if (name.startsWith("ImgOgCol"))
        return &w.ImgOgCol(index);
    if (name.startsWith("ImgColore"))
        return &w.ImgColore(index);
    // Whatever matched nothing above is taken for a slot, so callers must pass exact names.
    return &w.ImgOggetto(index);
}

// The controls in stored order, front-most first.
const QStringList kStoredOrder = {
    "ChkMantieni", "VScroll1",     "Command1",     "Text6",        "Text5",        "Text4",        "Text3",
    "Text2",       "Text1",        "CmdUscita",    "CmdVerifica",  "PicPrecedente", "Picture1",    "ImgOgCol4",
    "ImgOgCol3",   "ImgOgCol2",    "ImgOgCol1",    "ImgOgCol0",    "ImgColore4",   "ImgColore3",   "ImgColore2",
    "ImgColore1",  "ImgOggetto5",  "ImgOggetto4",  "ImgOggetto3",  "ImgOggetto2",  "Image2",       "ImgOggetto1",
};

} // namespace

// Checks the game's window against its stored layout, properties and event order. Data functions
// supply rows of control names, which controlNamed turns into widgets. The tests build their own
// window, mostly through Fixture, so focus, pictures and recorded events do not carry over from
// one to the next. Tests of stored values read them without f.start(); those about visibility,
// focus, painting or events start the window first.
class TestForm1Window : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The look sets the application's style, palette, font and layout
    // direction, on which the colours, default font and painted images compared below depend.
    void initTestCase() { toolkit::applyFixedLook(); }
    void geometryAndVisibility_data();
    void geometryAndVisibility();
    void captionsAndFonts_data();
    void captionsAndFonts();
    void formAndColours();
    void storedPropertiesOfTheGame();
    void stackingFollowsStoredOrder();
    void tabOrder();
    void enterPressesDefaultButton();
    void focusShows();
    void escapePressesCancelButtonAnywhere();
    void closingTheWindowEndsTheProgram();
    void loadOnceBeforeShowActivateOnce();
    void backgroundShowsThroughSlotArtwork();
    void wheelScrollsTheBoardOnly_data();
    void wheelScrollsTheBoardOnly();
    void windowIconHasBothSizes();
};

// The rectangles are relative to the window, whose client area is 792 by 541. The flag is what
// isVisible() reports once the window is shown, which says nothing about whether a control lies
// within that area.
void TestForm1Window::geometryAndVisibility_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("visible");

    // Pixels at 12 twips each, edges rounded.
    QTest::newRow("ChkMantieni") << "ChkMantieni" << QRect(40, 270, 311, 21) << true;
    // The bar starts at x 792, just past the last column, 791, of the window at its stored size.
    // It counts as visible and can take the focus although none of it is seen.
    QTest::newRow("VScroll1") << "VScroll1" << QRect(792, 0, 31, 542) << true;
    QTest::newRow("Command1") << "Command1" << QRect(200, 480, 121, 31) << true;
    QTest::newRow("Text6") << "Text6" << QRect(30, 480, 151, 34) << true;
    QTest::newRow("Text1") << "Text1" << QRect(0, 90, 51, 24) << false;
    QTest::newRow("Text2") << "Text2" << QRect(70, 90, 51, 24) << false;
    QTest::newRow("Text3") << "Text3" << QRect(140, 90, 51, 24) << false;
    QTest::newRow("Text4") << "Text4" << QRect(210, 90, 51, 24) << false;
    QTest::newRow("Text5") << "Text5" << QRect(280, 90, 51, 24) << false;
    QTest::newRow("CmdUscita") << "CmdUscita" << QRect(110, 400, 131, 41) << true;
    QTest::newRow("CmdVerifica") << "CmdVerifica" << QRect(60, 320, 221, 51) << true;
    QTest::newRow("PicPrecedente") << "PicPrecedente" << QRect(370, 0, 425, 542) << true;
    QTest::newRow("Picture1") << "Picture1" << QRect(350, 70, 11, 1) << true;
    // The five lie 70 pixels apart, at x 0, 70, 140, 210 and 280, and are hidden. Their index
    // starts at 0, unlike that of the two arrays below.
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("ImgOgCol(%d)", n) << QString("ImgOgCol%1").arg(n) << QRect(70 * n, 230, 32, 32) << false;
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("ImgColore(%d)", n) << QString("ImgColore%1").arg(n) << QRect(20 + 80 * (n - 1), 140, 32, 32)
                                          << true;
    // A slot keeps its stored size until it gets a picture.
    for (int n = 1; n <= 5; ++n)
        QTest::addRow("ImgOggetto(%d)", n) << QString("ImgOggetto%1").arg(n) << QRect(70 * (n - 1), 40, 51, 51)
                                           << true;
    // One pixel wide, at x 70 and from y 70 to 100. Slot 2 covers y 40 to 90 in the same column,
    // so the two overlap and their stacking order matters.
    QTest::newRow("Image2") << "Image2" << QRect(70, 70, 1, 31) << true;
}

void TestForm1Window::geometryAndVisibility()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, visible);

    Fixture f;
    // isVisible() is true only when the parent is shown as well, so without the start every row
    // that expects true would fail.
    f.start();
    QWidget* control = controlNamed(f.window, name);
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(control->isVisible(), visible);
}

// At 20 twips to a point and 12 to a pixel, 8.25 pt is 165 twips or 13.75 pixels, rounded to 14;
// 12 pt gives 20, 13.8 pt gives 23 and 18 pt gives 30.
void TestForm1Window::captionsAndFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // A point is 20 twips: 8.25 pt default, 12, 13.8 and 18 pt.
    QTest::newRow("ChkMantieni") << "ChkMantieni" << "Mantieni colori precedenti" << "MS Sans Serif" << 14 << false;
    QTest::newRow("Command1") << "Command1" << "CHEAT" << "Times New Roman" << 20 << true;
    QTest::newRow("Text6") << "Text6" << "" << "Arial" << 20 << true;
    QTest::newRow("Text1") << "Text1" << "Text1" << "MS Sans Serif" << 14 << false;
    QTest::newRow("Text5") << "Text5" << "Text5" << "MS Sans Serif" << 14 << false;
    QTest::newRow("CmdUscita") << "CmdUscita" << "EXIT" << "MS Sans Serif" << 30 << false;
    QTest::newRow("CmdVerifica") << "CmdVerifica" << "VERIFICA" << "MS Sans Serif" << 23 << false;
}

void TestForm1Window::captionsAndFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    Fixture f;
    QWidget* control = controlNamed(f.window, name);
    // The cast gives null for the buttons and the check box, whose captions are then read through
    // Qt's "text" property.
    auto* box = qobject_cast<rt::TextBox*>(control);
    const QString shown = box ? box->text() : control->property("text").toString();
    QCOMPARE(shown, text);
    // A QFont keeps the family that was asked for, here the stored name, whatever font is drawn in
    // its place. The font really used is what QFontInfo reports at the end.
    const QFont font = control->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // The substitute is a font that is really there.
    QVERIFY2(QFontInfo(font).family().startsWith("Liberation"), qPrintable(QFontInfo(font).family()));
}

void TestForm1Window::formAndColours()
{
    Fixture f;
    f.start();
    QCOMPARE(f.window.windowTitle(), QStringLiteral("CROMIVO"));
    QCOMPARE(f.window.size(), QSize(792, 541));
    QVERIFY(!f.window.windowIcon().isNull());

    const QImage shot = f.window.grab().toImage();
    // The background image covers the client area from its top-left corner;
    // the pale paper, not the light cyan back colour, shows at both corners.
    for (QPoint at : {QPoint(1, 1), QPoint(360, 530)}) {
        // Both conditions are needed: the back colour, with blue 255 and red 192, would pass the
        // first one too.
        const QColor c = shot.pixelColor(at);
        QVERIFY2(c.blue() > c.red() && c != QColor(192, 255, 255), qPrintable(c.name()));
    }
    QCOMPARE(f.window.ChkMantieni->palette().color(QPalette::Window), QColor(207, 201, 243));
    // The check box covers x 40 to 350 from y 270, so the sample is taken at (347, 273), just
    // inside its top right corner.
    QCOMPARE(shot.pixelColor(f.window.ChkMantieni->geometry().topRight() + QPoint(-3, 3)), QColor(207, 201, 243));
    QCOMPARE(f.window.ChkMantieni->maskColor(), QColor(0, 255, 255));
    QVERIFY(!f.window.ChkMantieni->picture().isNull());
    QCOMPARE(f.window.PicPrecedente->backColor(), QColor(192, 192, 192));
    QVERIFY(!f.window.PicPrecedente->picture().isNull());

    // The picture as it is, row for row: a column left of the board where no
    // control covers it.
    const QImage picture = f.window.PicPrecedente->picture().toImage();
    // Column 365 is in the gap between Picture1, which ends at x 360, and PicPrecedente, which
    // begins at 370. Comparing it in full would show a picture that is scaled or shifted.
    for (int y = 0; y < 541; ++y)
        QCOMPARE(shot.pixelColor(365, y), picture.pixelColor(365, y));

    // Made larger than the picture, the window shows its back colour beyond
    // the picture's edges, and still the paper within them.
    f.window.resize(900, 620);
    const QImage large = f.window.grab().toImage();
    for (QPoint at : {QPoint(850, 10), QPoint(10, 600), QPoint(880, 610)})
        QCOMPARE(large.pixelColor(at), QColor(192, 255, 255));
    // Row 545 is below the window's stored height of 541 and below the board, whose last row is
    // 541, so these points were out of view until the resize.
    for (QPoint at : {QPoint(365, 545), QPoint(798, 545)})
        QCOMPARE(large.pixelColor(at), picture.pixelColor(at));
}

// Reads the window as its constructor leaves it, without starting it.
void TestForm1Window::storedPropertiesOfTheGame()
{
    Fixture f;
    auto& w = f.window;
    QCOMPARE(w.ChkMantieni->value(), Int16(0));
    QCOMPARE(w.VScroll1->minimum(), 0);
    // With minimum and maximum both 0 the bar has nowhere to go; a test that scrolls has to set a
    // larger maximum first.
    QCOMPARE(w.VScroll1->max(), Int16(0));
    QCOMPARE(w.VScroll1->value(), Int16(0));
    QCOMPARE(w.VScroll1->singleStep(), 100);
    QCOMPARE(w.VScroll1->pageStep(), 600);
    // Without tracking, a Qt slider reports a new value when the dragged handle is let go, not all
    // along the way.
    QVERIFY(!w.VScroll1->hasTracking());
    for (int n = 1; n <= 4; ++n) {
        // The tag is a string: tile 3 holds "3", not the number 3.
        QCOMPARE(rt::readMember(&w.ImgColore(n), "Tag"), rt::Variant(QString::number(n)));
        QVERIFY(w.ImgColore(n).dragsAutomatically());
        QVERIFY(!w.ImgColore(n).acceptDrops());
    }
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(rt::readMember(&w.ImgOggetto(n), "Tag"), rt::Variant(QStringLiteral("0")));
        QVERIFY(w.ImgOggetto(n).picture().isNull());
        QVERIFY(!w.ImgOggetto(n).dragsAutomatically());
    }
    for (int n = 0; n <= 4; ++n)
        QCOMPARE(w.ImgOgCol(n).picture().size(), QSize(32, 32));
    QVERIFY(w.Image2->picture().isNull());
    QVERIFY(!w.PicPrecedente->autoRedraw());
}

void TestForm1Window::stackingFollowsStoredOrder()
{
    Fixture f;
    // Among siblings, later children are painted on top.
    const QObjectList children = f.window.children();
    // The position in the list of children serves as height in the stack: a larger index is
    // painted later and so lies in front. The list is read once, as nothing here changes the
    // order.
    auto depth = [&](const QString& name) { return children.indexOf(controlNamed(f.window, name)); };
    // Comparing neighbours is enough: if each name lies in front of the next, the whole list is in
    // order.
    for (int i = 1; i < kStoredOrder.size(); ++i)
        QVERIFY2(depth(kStoredOrder[i - 1]) > depth(kStoredOrder[i]), qPrintable(kStoredOrder[i]));
    // Every windowed control is in front of every image.
    QVERIFY(depth("Picture1") > depth("ImgOgCol4"));
}

void TestForm1Window::tabOrder()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    // The walk starts from Picture1, which is also the last one expected, so the eight Tabs go
    // round the full circle and prove that the order wraps.
    QCOMPARE(QApplication::focusWidget(), w.Picture1);

    // Tab follows TabIndex and skips the hidden code boxes.
    const QList<QWidget*> expected = {w.PicPrecedente, w.CmdVerifica, w.CmdUscita, w.Text6,
                                      w.Command1,      w.VScroll1,    w.ChkMantieni, w.Picture1};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Once shown, the code boxes join the order at their place.
    for (auto* box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5})
        box->setVisible(true);
    // Before, Tab led from CmdUscita straight to Text6. With the code boxes shown it must stop at
    // Text1 and Text2 on the way.
    w.CmdUscita->setFocus();
    for (QWidget* next : {static_cast<QWidget*>(w.Text1), static_cast<QWidget*>(w.Text2)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestForm1Window::enterPressesDefaultButton()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    const int before = int(f.events.order.size());
    // Leaves out what the start itself recorded. The list is cut anew at each call, so it grows as
    // keys are pressed.
    auto raised = [&] { return f.events.order.mid(before); };

    // While the default button is disabled, Enter must raise nothing at all, not even a click of
    // another button.
    w.CmdVerifica->setEnabled(false);
    w.Text6->setFocus();
    QTest::keyClick(w.Text6, Qt::Key_Return);
    QCOMPARE(raised(), QStringList());

    w.CmdVerifica->setEnabled(true);
    QTest::keyClick(w.Text6, Qt::Key_Return);
    // Key_Return is the main key and Key_Enter the one on the keypad; both have to work.
    QTest::keyClick(w.Text6, Qt::Key_Enter);
    QCOMPARE(raised(), (QStringList{"CmdVerifica_Click", "CmdVerifica_Click"}));

    // The button Enter presses is drawn as the default one.
    auto defaults = [&] {
        // Collects all the buttons marked as default, not just the first, so the comparisons also
        // prove that no two are marked at once.
        QStringList marked;
        for (auto [name, button] : {std::pair{"CmdVerifica", w.CmdVerifica}, {"CmdUscita", w.CmdUscita},
                                    {"Command1", w.Command1}})
            if (button->isDefault())
                marked << name;
        return marked;
    };
    QCOMPARE(defaults(), QStringList{"CmdVerifica"});

    // Enter on another command button presses that button instead.
    w.Command1->setFocus();
    QCOMPARE(defaults(), QStringList{"Command1"});
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(raised().last(), QStringLiteral("Command1_Click"));

    // From a control that is not a button, the default button again.
    w.ChkMantieni->setFocus();
    QCOMPARE(defaults(), QStringList{"CmdVerifica"});
    QTest::keyClick(w.ChkMantieni, Qt::Key_Return);
    QCOMPARE(raised().last(), QStringLiteral("CmdVerifica_Click"));

    // A focused button that is disabled hands the focus to nobody: the
    // next button in the tab order was not the player's choice.
    w.CmdVerifica->setFocus();
    w.CmdVerifica->setEnabled(false);
    // Qt by itself would move the focus on to the next widget when the focused one is disabled.
    // Enter would then press a button that was not chosen.
    QCOMPARE(w.focusWidget(), nullptr);
    QCOMPARE(defaults(), QStringList{"CmdVerifica"});
    w.CmdVerifica->setEnabled(true);
    // No control has the focus now, so the key goes to the window itself, which must still find
    // the default button.
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(raised().last(), QStringLiteral("CmdVerifica_Click"));
}

void TestForm1Window::focusShows()
{
    // The buttons, the check box and the text box look different with the
    // focus, whether a click or Tab gave it to them; the board and the
    // sliver take it and look as they always do.
    Fixture f;
    f.start();
    auto& w = f.window;
    const struct
    {
        const char* name;
        bool marked;
    } controls[] = {{"CmdUscita", true},      {"Command1", true},       {"ChkMantieni", true},
                    {"Text6", true},          {"PicPrecedente", false}, {"Picture1", false}};
    for (const auto& c : controls) {
        QWidget* control = controlNamed(w, c.name);
        // The scroll bar holds the focus in between, being none of the controls compared, so the
        // first image shows the control without it.
        w.VScroll1->setFocus();
        const QImage unfocused = control->grab().toImage();
        for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
            control->setFocus(reason);
            QVERIFY2(control->hasFocus(), c.name);
            // The images must differ exactly when the control is listed as marked: for
            // PicPrecedente, with false, any difference fails.
            QVERIFY2((control->grab().toImage() != unfocused) == c.marked, c.name);
            w.VScroll1->setFocus();
            // The old look must return as well, which ties the difference to the focus and gives
            // the second reason the same starting point.
            QCOMPARE(control->grab().toImage(), unfocused);
        }
    }
}

void TestForm1Window::escapePressesCancelButtonAnywhere()
{
    for (const char* focus : {"Text6", "CmdVerifica", "ChkMantieni", "Picture1"}) {
        // A new window for each control, so that the last event cannot be a click left from the
        // control before.
        Fixture f;
        f.start();
        QWidget* control = controlNamed(f.window, focus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QCOMPARE(f.events.order.last(), QStringLiteral("CmdUscita_Click"));
    }
}

void TestForm1Window::closingTheWindowEndsTheProgram()
{
    Fixture f;
    f.start();
    const qsizetype before = f.events.order.size();
    // Closing must be accepted, end the program exactly once, and raise neither a message nor an
    // event of the form.
    QVERIFY(f.window.close());
    QCOMPARE(f.programEnd.ends, 1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.events.order.size(), before);
    // Nothing is handled after the end.
    f.window.CmdVerifica->click();
    QCOMPARE(f.events.order.size(), before);
}

void TestForm1Window::loadOnceBeforeShowActivateOnce()
{
    // Built by hand because this test needs the toolkit's real message box, where Fixture records
    // messages instead. The order counts: the runtime refers to the box and the program end, and
    // the window to the runtime and the events, so the window must be destroyed first.
    toolkit::QtMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);
    RecordedEvents events;
    window::Form1Window w(runtime, events);
    events.window = &w;
    messages.setParentWindow(&w);

    w.start();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(events.order, (QStringList{"Load", "Activate"}));
    QVERIFY(!events.visibleAtLoad);

    // A real message box takes the activation away and gives it back.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    runtime.dispatch([&] { runtime.msgBox(QStringLiteral("HAI SBAGLIATO")); });
    w.Text6->setFocus();
    w.CmdUscita->setFocus();
    w.activateWindow();
    // Lets pending activation and focus events arrive before the window is hidden, so that a
    // second Activate would be recorded by the final comparison.
    QApplication::processEvents();
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(events.order, (QStringList{"Load", "Activate"}));
}

void TestForm1Window::backgroundShowsThroughSlotArtwork()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    // Taken while the slot is empty, so it holds the bare background that must show through later.
    const QImage before = w.grab().toImage();
    w.ImgOggetto(1).setPicture(w.ImgOgCol(2).picture());
    const QImage after = w.grab().toImage();
    const QImage art = w.ImgOgCol(2).picture().toImage();
    const QPoint origin = w.ImgOggetto(1).pos();
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QPoint at = origin + QPoint(x, y);
            // Pixels are either fully transparent, and must equal the background, or are compared
            // with the artwork's own colour. That holds only for artwork without half-transparent
            // pixels, which would be blended. The comma expression merely counts the second kind
            // and is true each time.
            if (qAlpha(art.pixel(x, y)) == 0)
                QCOMPARE(after.pixel(at), before.pixel(at));
            else if (++opaque, true)
                QCOMPARE(after.pixelColor(at), art.pixelColor(x, y));
        }
    }
    // Without this, artwork that is transparent throughout would pass although nothing was drawn.
    QVERIFY(opaque > 0);
}

void TestForm1Window::wheelScrollsTheBoardOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");   // in the control
    QTest::addColumn<int>("value");   // the bar's value after one notch up, from 600

    // One notch moves the board by a single small step of 100, from 600 to 500, and not by the
    // several steps that Qt's sliders take by default.
    QTest::newRow("board") << "PicPrecedente" << QPoint(100, 200) << 500;
    QTest::newRow("check box") << "ChkMantieni" << QPoint(100, 10) << 600;
    QTest::newRow("cheat box") << "Text6" << QPoint(20, 15) << 600;
    QTest::newRow("EXIT") << "CmdUscita" << QPoint(60, 20) << 600;
    QTest::newRow("VERIFICA") << "CmdVerifica" << QPoint(100, 25) << 600;
    // Beside the tiles, where no control is.
    QTest::newRow("window's background") << "Form1" << QPoint(5, 200) << 600;
}

void TestForm1Window::wheelScrollsTheBoardOnly()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(int, value);

    // The wheel scrolls the board where the board is; anywhere else in the
    // window it does nothing.
    Fixture f;
    f.start();
    auto& w = f.window;
    // The maximum must come first: it is stored as 0, and 600 lies outside that range.
    w.VScroll1->setMax(1200);
    w.VScroll1->setValue(600);
    // "Form1" has to be caught here: controlNamed does not know it and would read its last digit
    // as slot 1.
    QWidget* control = name == QLatin1String("Form1") ? &w : controlNamed(w, name);
    if (control == &w)
        QVERIFY(!w.childAt(at));
    else
        QVERIFY(control->rect().contains(at));
    // Counted after the bar was set up, so that a change event from setValue is not taken for one
    // of the wheel.
    const qsizetype before = f.events.order.size();
    // A positive vertical angle, 120 for one notch, means the wheel is turned up, which lowers the
    // bar's value.
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt hands a wheel event that a control ignores on to its parent, so the rows for buttons and
    // boxes also check that the window does not scroll the board for them.
    QApplication::sendEvent(control, &wheel);
    QCOMPARE(int(w.VScroll1->value()), value);
    QCOMPARE(f.events.order.mid(before).count(QStringLiteral("VScroll1_Change")), value == 600 ? 0 : 1);
}

void TestForm1Window::windowIconHasBothSizes()
{
    // The window icon holds its pictures of 16 and 32 pixels, each as drawn:
    // a window manager picks the size it shows, a title bar or a task list.
    Fixture f;
    const QIcon icon = f.window.windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    for (int size : {16, 32}) {
        // Both images are brought to one format first, because QImage treats images of different
        // formats as unequal even when they look the same.
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, artwork::windowIcon(size).convertToFormat(QImage::Format_ARGB32));
    }
}

QTEST_MAIN(TestForm1Window)
#include "tst_form1window.moc"
