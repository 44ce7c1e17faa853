// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/units.h"
#include "support/gamefixture.h"

#include <QAccessible>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

namespace {

// What the window tells assistive tools: every accessibility event, with the
// object's name as it was when the event came.
struct Heard
{
    QAccessible::Event type;
    QString name;
    QAccessible::Role role;
};
QList<Heard> heard;

void hear(QAccessibleEvent* event)
{
    // An object on its way out (Qt 6.11 tells of it from ~QWidget) is no
    // longer asked anything.
    QAccessibleInterface* face = event->type() == QAccessible::ObjectDestroyed ? nullptr : event->accessibleInterface();
    heard.append({event->type(), face ? face->text(QAccessible::Name) : QString(),
                  face ? face->role() : QAccessible::NoRole});
}

// The events of one type, by the names of their objects.
QStringList heardOf(QAccessible::Event type)
{
    QStringList names;
    for (const Heard& h : heard)
        if (h.type == type)
            names << h.name;
    return names;
}

// The notifications of the window's that showed, by their messages.
QStringList notices()
{
    QStringList messages;
    for (const Heard& h : heard)
        if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
            messages << h.name;
    return messages;
}

// Where the first event of a type for an object came in what was heard, or -1.
qsizetype heardAt(QAccessible::Event type, const QString& name)
{
    for (qsizetype i = 0; i < heard.size(); ++i)
        if (heard[i].type == type && heard[i].name == name)
            return i;
    return -1;
}

QString accessible(QObject* object, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QStringLiteral("<no interface>");
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesOfTheControls();
    void boardListsTheCheckedRows();
    void walkingTheBoard();
    void whatIsToldOutsideTheFocus();
    void hiddenCodeBoxesExposeNoText();
    void keysMoveTheAccessibleFocus();
    void slotsAreFocusable();
    void cheatBoxIsNamedBeforeItsSelection_data();
    void cheatBoxIsNamedBeforeItsSelection();
    void eachKeyIsToldInOrder();
    void onlyTheLastCheckedRowHasTheFocus();
    void rowsLieWhereTheyShow();
};

void TestAccessibility::initTestCase()
{
    // As with a screen reader running: the toolkit sends its accessibility
    // events, here to a recorder.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(hear);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::namesOfTheControls()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    // Controls with a caption are named by it, so that a player who speaks
    // to the computer can say what the screen shows.
    const QAbstractButton* captioned[] = {w.CmdVerifica, w.CmdUscita, w.Command1, w.ChkMantieni};
    for (const QAbstractButton* control : captioned)
        QVERIFY(accessible(const_cast<QAbstractButton*>(control)).contains(control->text()));
    QCOMPARE(accessible(w.CmdUscita), QStringLiteral("EXIT"));
    QCOMPARE(accessible(w.CmdUscita, QAccessible::Description), QStringLiteral("Esci dal gioco"));
    QVERIFY(accessible(w.Command1, QAccessible::Description).startsWith(QStringLiteral("Trucco")));
    QCOMPARE(accessible(w.Text6), QStringLiteral("Parola d'ordine"));
    QCOMPARE(accessible(w.VScroll1), QStringLiteral("Scorrimento del tabellone"));
    QCOMPARE(accessible(w.PicPrecedente), QStringLiteral("Tabellone delle prove"));
    const char* colours[] = {"", "rosso", "verde", "blu", "giallo"};
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(accessible(&w.ImgColore(n)), QStringLiteral("Colore %1").arg(colours[n]));

    // A slot's name follows its colour.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(accessible(&w.ImgOggetto(n)), QStringLiteral("Casella %1: vuota").arg(n));
    g.drop(3, 2);
    g.drop(4, 2);
    g.drop(1, 5);
    QCOMPARE(accessible(&w.ImgOggetto(2)), QStringLiteral("Casella 2: giallo"));
    QCOMPARE(accessible(&w.ImgOggetto(5)), QStringLiteral("Casella 5: rosso"));

    // The window is a frame with its title, as a main window is.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("CROMIVO"));

    // Every control of the window has a name.
    QCOMPARE(window->childCount(), 28);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), child->object()->metaObject()->className());
    }
}

void TestAccessibility::boardListsTheCheckedRows()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PicPrecedente);
    QCOMPARE(board->role(), QAccessible::List);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("Nessuna prova verificata"));
    QCOMPARE(board->childCount(), 0);
    QCOMPARE(board->child(0), nullptr);
    g.play(QStringLiteral("12144"));
    g.play(QStringLiteral("44444"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("2 prove verificate"));
    QCOMPARE(board->childCount(), 2);
    QCOMPARE(board->child(2), nullptr);
    const QString rows[] = {QStringLiteral("Prova 1: rosso, verde, rosso, giallo, giallo; 1 nero, 2 bianchi"),
                            QStringLiteral("Prova 2: giallo, giallo, giallo, giallo, giallo; 0 neri, 0 bianchi")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* row = board->child(i);
        QCOMPARE(row->text(QAccessible::Name), rows[i]);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->parent(), board);
        QCOMPARE(board->indexOfChild(row), i);
    }

    // Colours carried over to the next row: the slots say so, as the board
    // does, until a colour is placed on them again.
    w.ChkMantieni->setValue(1);
    g.play(QStringLiteral("31133"));
    QCOMPARE(board->child(2)->text(QAccessible::Name),
             QStringLiteral("Prova 3: blu, rosso, rosso, blu, blu; 4 neri, 1 bianco"));
    for (int n : {1, 4, 5})
        QCOMPARE(accessible(&w.ImgOggetto(n)), QStringLiteral("Casella %1: blu (riportato)").arg(n));
    QCOMPARE(accessible(&w.ImgOggetto(2)), QStringLiteral("Casella 2: rosso (riportato)"));
    g.drop(3, 1);
    QCOMPARE(accessible(&w.ImgOggetto(1)), QStringLiteral("Casella 1: blu"));
    QCOMPARE(accessible(&w.ImgOggetto(4)), QStringLiteral("Casella 4: blu (riportato)"));
    // A row with a slot not drawn on reads it as the slot does.
    w.ChkMantieni->setValue(0);
    g.play(QStringLiteral("31133"));
    QVERIFY(w.CmdVerifica->isEnabled() || g.form.Tentativo == 5);
    g.drop(2, 3);
    QTest::mouseClick(w.CmdVerifica, Qt::LeftButton); // incomplete: VERIFICA is off
    QCOMPARE(board->childCount(), 4);
}

void TestAccessibility::walkingTheBoard()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    for (const char* guess : {"11111", "22222", "33333"})
        g.play(QString::fromLatin1(guess));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PicPrecedente);
    QStringList rows;
    for (int i = 0; i < 3; ++i)
        rows << board->child(i)->text(QAccessible::Name);
    QVERIFY(rows[0].startsWith(QStringLiteral("Prova 1: rosso")) && rows[2].startsWith(QStringLiteral("Prova 3: blu")));
    auto current = [&] {
        QStringList focused;
        for (int i = 0; i < board->childCount(); ++i)
            if (board->child(i)->state().focused)
                focused << board->child(i)->text(QAccessible::Name);
        return focused;
    };
    // The board takes the focus: the row just checked is its current one,
    // told after the board itself.
    heard.clear();
    w.PicPrecedente->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([] { return heardOf(QAccessible::Focus).size() >= 2; }));
    QCOMPARE(heardOf(QAccessible::Focus), (QStringList{QStringLiteral("Tabellone delle prove"), rows[2]}));
    QCOMPARE(current(), QStringList{rows[2]});
    QCOMPARE(board->focusChild(), board->child(2));
    // Up, Down, Home and End walk the rows, each told alone; at either end
    // a key that goes no farther tells nothing.
    const struct
    {
        Qt::Key key;
        QStringList told;
        int now; // the current row after the key
    } walk[] = {{Qt::Key_Up, {rows[1]}, 2},   {Qt::Key_Up, {rows[0]}, 1},  {Qt::Key_Up, {}, 1},
                {Qt::Key_End, {rows[2]}, 3},  {Qt::Key_Down, {}, 3},       {Qt::Key_Home, {rows[0]}, 1},
                {Qt::Key_Down, {rows[1]}, 2}};
    for (const auto& step : walk) {
        heard.clear();
        QTest::keyClick(w.PicPrecedente, step.key);
        QCOMPARE(heardOf(QAccessible::Focus), step.told);
        QCOMPARE(current(), QStringList{rows[step.now - 1]});
        QCOMPARE(w.boardRow(), step.now);
    }
    // Elsewhere no row is the focus, and the next check makes its row the
    // current one.
    w.Command1->setFocus();
    QCOMPARE(current(), QStringList());
    g.play(QStringLiteral("44444"));
    QCOMPARE(w.boardRow(), 4);
}

void TestAccessibility::whatIsToldOutsideTheFocus()
{
    // What changes where no control has the focus is told as a notification
    // of the window's: a drop on a slot that is not the cursor's, the code
    // revealed, an Enter that cannot check.
    GameFixture g(QStringLiteral("13442"));
    g.start();
    auto& w = g.w();
    heard.clear();
    g.drop(3, 2);
    QCOMPARE(notices(), QStringList{QStringLiteral("Casella 2: blu")});
    // The cursor's slot in focus tells its new name, as a colour key does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    heard.clear();
    g.drop(4, 2);
    QCOMPARE(notices(), QStringList());
    QCOMPARE(heardOf(QAccessible::NameChanged), QStringList{QStringLiteral("Casella 2: giallo")});
    // Enter with VERIFICA off: why.
    heard.clear();
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(notices(), QStringList{QStringLiteral("Non si può verificare: ci sono caselle vuote")});
    QCOMPARE(g.form.Tentativo, rt::Int16(1));
    w.ChkMantieni->setValue(1);
    g.play(QStringLiteral("11111"));
    heard.clear();
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(notices(), QStringList{QStringLiteral("Non si può verificare: posa di nuovo un colore")});
    // The right pass phrase: the code, as colours, once.
    heard.clear();
    w.Text6->setText(QStringLiteral("BRUZO"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([] { return !notices().isEmpty(); }));
    QCOMPARE(notices(), QStringList{QStringLiteral("Codice segreto: rosso, blu, giallo, giallo, verde")});
}

void TestAccessibility::hiddenCodeBoxesExposeNoText()
{
    GameFixture g(QStringLiteral("13442"));
    g.start();
    auto& w = g.w();
    rt::TextBox* boxes[] = {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5};
    for (rt::TextBox* box : boxes) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face && face->textInterface());
        QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), QString());
        QCOMPARE(face->textInterface()->characterCount(), 0);
        QCOMPARE(face->text(QAccessible::Value), QString());
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Codice segreto, posizione %1").arg(box == w.Text1 ? 1 : box == w.Text2 ? 2 : box == w.Text3 ? 3 : box == w.Text4 ? 4 : 5));
    }
    // Revealed, each reads as it shows.
    w.Text6->setText(QStringLiteral("BRUZO"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const QString code = QStringLiteral("13442");
    const char* colours[] = {"", "rosso", "verde", "blu", "giallo"};
    for (int n = 0; n < 5; ++n) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(boxes[n]);
        QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), QString(code.at(n)));
        QCOMPARE(face->text(QAccessible::Value), QString(code.at(n)));
        // Its name says its digit and its colour, for a screen reader that
        // reads a one-digit selection badly.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Codice segreto, posizione %1: %2, %3")
                                                    .arg(n + 1)
                                                    .arg(code.at(n))
                                                    .arg(QLatin1String(colours[code.at(n).digitValue()])));
    }
    // What the player types there is named as it is.
    boxes[0]->setText(QStringLiteral("x"));
    QCOMPARE(QAccessible::queryAccessibleInterface(boxes[0])->text(QAccessible::Name),
             QStringLiteral("Codice segreto, posizione 1: x"));
}

void TestAccessibility::keysMoveTheAccessibleFocus()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    auto focused = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->state().focused;
    };
    // The window says how to play with the keys.
    QVERIFY(accessible(&w, QAccessible::Description).contains(QStringLiteral("1 rosso, 2 verde, 3 blu, 4 giallo")));
    // Before any key, no slot is the accessible focus.
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!focused(&w.ImgOggetto(n)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(focused(&w.ImgOggetto(2)));
    QCOMPARE(accessible(&w.ImgOggetto(2)), QStringLiteral("Casella 2: vuota"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    QCOMPARE(accessible(&w.ImgOggetto(2)), QStringLiteral("Casella 2: giallo"));
    QVERIFY(!focused(&w.ImgOggetto(2)));
    QVERIFY(focused(&w.ImgOggetto(3)));

    // After a check, the board's item of the row just checked, with its
    // score, is the accessible focus until the next key.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_1, Qt::Key_3, Qt::Key_2, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PicPrecedente);
    QCOMPARE(board->childCount(), 1);
    QAccessibleInterface* row = board->child(0);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Prova 1: verde, giallo, rosso, rosso, blu; 3 neri, 1 bianco"));
    QCOMPARE(row->role(), QAccessible::ListItem);
    QVERIFY(row->state().focused);
    QCOMPARE(board->indexOfChild(row), 0);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!focused(&w.ImgOggetto(n)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(!row->state().focused);
    QVERIFY(focused(&w.ImgOggetto(2)));
}

void TestAccessibility::slotsAreFocusable()
{
    // Every slot can take the focus, whether or not the cursor is on it: a
    // screen reader follows only an object that says it can.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    auto focusable = [&] {
        QList<int> slots;
        for (int n = 1; n <= 5; ++n)
            if (QAccessible::queryAccessibleInterface(&w.ImgOggetto(n))->state().focusable)
                slots << n;
        return slots;
    };
    const QList<int> all{1, 2, 3, 4, 5};
    QCOMPARE(focusable(), all);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(QAccessible::queryAccessibleInterface(&w.ImgOggetto(2))->state().focused);
    QCOMPARE(focusable(), all);
}

void TestAccessibility::cheatBoxIsNamedBeforeItsSelection_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // EXIT comes before the cheat box in the tab order (the code boxes
    // between them are hidden), CHEAT after it.
    QTest::newRow("Tab from EXIT") << "CmdUscita" << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab from CHEAT") << "Command1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    // Once the code is shown, its last box comes just before the cheat box.
    QTest::newRow("Tab from code box 5") << "Text5" << int(Qt::Key_Tab) << int(Qt::NoModifier);
}

void TestAccessibility::cheatBoxIsNamedBeforeItsSelection()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    // A text box reached with the keyboard selects its text. A screen reader
    // that hears of the selection before the focus takes the box as known
    // already and names nothing: the focus is told first.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    w.Text6->setText(QStringLiteral("ciao"));
    QWidget* start = from == QLatin1String("Command1") ? static_cast<QWidget*>(w.Command1) : w.CmdUscita;
    if (from == QLatin1String("Text5")) {
        for (rt::TextBox* codeBox : w.codeBoxes()) {
            codeBox->setText(QStringLiteral("2"));
            codeBox->setVisible(true);
        }
        start = w.Text5;
    }
    start->setFocus(Qt::MouseFocusReason);
    heard.clear();
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), w.Text6);
    QApplication::processEvents();
    QCOMPARE(w.Text6->selectedText(), QStringLiteral("ciao"));
    const QString box = QStringLiteral("Parola d'ordine");
    const qsizetype focus = heardAt(QAccessible::Focus, box);
    QVERIFY(focus >= 0);
    for (QAccessible::Event type : {QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved}) {
        const qsizetype text = heardAt(type, box);
        QVERIFY2(text < 0 || text > focus,
                 qPrintable(QStringLiteral("event 0x%1 at %2, the focus at %3").arg(int(type), 0, 16).arg(text).arg(focus)));
    }
    QVERIFY(heardAt(QAccessible::TextSelectionChanged, box) > focus);
}

void TestAccessibility::eachKeyIsToldInOrder()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    auto key = [&](Qt::Key k) {
        heard.clear();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &w, k);
    };
    // A move: the new slot takes the focus, after the control that had it
    // (Qt tells of a control losing the focus with a focus event for it).
    key(Qt::Key_Right);
    QCOMPARE(heardOf(QAccessible::Focus), (QStringList{"Separatore", "Casella 2: vuota"}));
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    QCOMPARE(heardOf(QAccessible::Focus), QStringList{"Casella 2: vuota"});
    // A colour on the slot in focus: its new name, then the next slot's focus.
    key(Qt::Key_4);
    QCOMPARE(heardOf(QAccessible::NameChanged), QStringList{"Casella 2: giallo"});
    QCOMPARE(heardOf(QAccessible::Focus), QStringList{"Casella 3: vuota"});
    QVERIFY(heardAt(QAccessible::NameChanged, "Casella 2: giallo") < heardAt(QAccessible::Focus, "Casella 3: vuota"));

    // After a check the row's item has the focus; the first colour of the
    // next row comes with the slot taking the focus, then the next one.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_1, Qt::Key_3, Qt::Key_2})
        key(k);
    key(Qt::Key_Return);
    QCOMPARE(g.form.Tentativo, rt::Int16(2));
    const QString row = QStringLiteral("Prova 1: verde, giallo, rosso, rosso, blu; 3 neri, 1 bianco");
    QCOMPARE(heardOf(QAccessible::Focus), QStringList{row});
    // The slots emptied for the new row are told after the row and its score.
    QCOMPARE(heardOf(QAccessible::NameChanged).size(), 5);
    QVERIFY(heardAt(QAccessible::Focus, row) < heardAt(QAccessible::NameChanged, "Casella 1: vuota"));
    key(Qt::Key_3);
    QCOMPARE(heardOf(QAccessible::Focus), (QStringList{"Casella 1: blu", "Casella 2: vuota"}));
    QVERIFY(heardAt(QAccessible::NameChanged, "Casella 1: blu") < heardAt(QAccessible::Focus, "Casella 1: blu"));
    // Keys that are not the cursor's tell nothing.
    key(Qt::Key_5);
    QCOMPARE(heardOf(QAccessible::Focus), QStringList());
    QCOMPARE(heardOf(QAccessible::NameChanged), QStringList());

    // A control reached with Tab is the focus, and no slot is; a colour
    // key then paints the slot, which takes the focus with its colour.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Picture1);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!QAccessible::queryAccessibleInterface(&w.ImgOggetto(n))->state().focused);
    key(Qt::Key_2);
    QCOMPARE(heardOf(QAccessible::Focus), (QStringList{"Separatore", "Casella 2: verde", "Casella 3: vuota"}));

    // The same colour again changes no name, yet it is told.
    key(Qt::Key_Left);
    key(Qt::Key_2);
    QCOMPARE(heardOf(QAccessible::NameChanged), QStringList{"Casella 2: verde"});
    QCOMPARE(heardOf(QAccessible::Focus), QStringList{"Casella 3: vuota"});
    QVERIFY(heardAt(QAccessible::NameChanged, "Casella 2: verde") < heardAt(QAccessible::Focus, "Casella 3: vuota"));
}

void TestAccessibility::onlyTheLastCheckedRowHasTheFocus()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PicPrecedente);
    auto focusedRows = [&] {
        QList<int> rows;
        for (int i = 0; i < board->childCount(); ++i)
            if (board->child(i)->state().focused)
                rows << i + 1;
        return rows;
    };
    for (const char* guess : {"1 1 1 1 1 Return", "2 2 2 2 2 Return", "4 4 4 4 4 Return"}) {
        for (const QString& k : QString::fromLatin1(guess).split(QLatin1Char(' '))) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : &w, k == QLatin1String("Return") ? Qt::Key_Return
                                                                                  : Qt::Key(Qt::Key_0 + k.toInt()));
        }
    }
    QCOMPARE(board->childCount(), 3);
    QCOMPARE(focusedRows(), QList<int>{3});
    QTest::keyClick(&w, Qt::Key_Left);
    QCOMPARE(focusedRows(), QList<int>());

    // Enter from the check box checks the row; the row's item is the focus
    // then, and the check box no longer is.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_3, Qt::Key_3, Qt::Key_3, Qt::Key_3, Qt::Key_3})
        QTest::keyClick(&w, k);
    w.ChkMantieni->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedRows(), QList<int>());
    QTest::keyClick(w.ChkMantieni, Qt::Key_Return);
    QCOMPARE(board->childCount(), 4);
    QCOMPARE(focusedRows(), QList<int>{4});
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void TestAccessibility::rowsLieWhereTheyShow()
{
    // A row's item covers its pegs where they are on the screen, wherever the
    // window is and wherever the board has been scrolled to.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    w.move(150, 90);
    for (int row = 1; row <= 11; ++row)
        g.play(QStringLiteral("44444"));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PicPrecedente);
    QCOMPARE(board->childCount(), 11);
    auto check = [&](int row) {
        const QRect band = board->child(row - 1)->rect();
        const QPoint inside = w.PicPrecedente->insideRect().topLeft();
        const QPoint firstPeg = w.PicPrecedente->mapToGlobal(
            inside + QPoint(rt::pixels(board::guessPegX(1)), rt::pixels(board::rowY(rt::Int16(row)))));
        const QPoint lastPeg = w.PicPrecedente->mapToGlobal(
            inside + QPoint(rt::pixels(board::scorePegX(5)), rt::pixels(board::rowY(rt::Int16(row)))));
        QVERIFY2(band.contains(firstPeg) && band.contains(lastPeg), qPrintable(QStringLiteral("row %1").arg(row)));
        QCOMPARE(band.height(), rt::pixels(600));
    };
    for (int row : {1, 10, 11})
        check(row);
    w.VScroll1->setValue(0);
    for (int row : {1, 10, 11})
        check(row);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
