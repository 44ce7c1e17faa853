#include "support/gamefixture.h"

#include <QAccessible>

namespace {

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
    void namesOfTheControls();
    void boardDescribesEveryRow();
    void hiddenCodeBoxesExposeNoText();
    void keysMoveTheAccessibleFocus();
};

void TestAccessibility::namesOfTheControls()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    // Controls with a caption are named by it, so that a player who speaks
    // to the computer can say what the screen shows.
    const QAbstractButton* captioned[] = {w.CmdVerifica, w.CmdUscita, w.Command1, w.ChkMantieni};
    for (const QAbstractButton* control : captioned)
        QCOMPARE(accessible(const_cast<QAbstractButton*>(control)), control->text());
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

    // Every control of the window has a name.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QCOMPARE(window->childCount(), 28);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), child->object()->metaObject()->className());
    }
}

void TestAccessibility::boardDescribesEveryRow()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    QCOMPARE(accessible(g.w().PicPrecedente, QAccessible::Description), QString());
    g.play(QStringLiteral("12144"));
    g.play(QStringLiteral("44444"));
    QCOMPARE(accessible(g.w().PicPrecedente, QAccessible::Description),
             QStringLiteral("Prova 1: rosso, verde, rosso, giallo, giallo; 1 nero, 2 bianchi\n"
                            "Prova 2: giallo, giallo, giallo, giallo, giallo; 0 neri, 0 bianchi"));

    // The row being built, and colours carried over to the next one.
    g.w().ChkMantieni->setValue(1);
    g.drop(3, 1);
    g.drop(3, 1);
    QVERIFY(accessible(g.w().PicPrecedente, QAccessible::Description).endsWith("\nProva 3: blu, -, -, -, -"));
    g.play(QStringLiteral("31133"));
    QVERIFY(accessible(g.w().PicPrecedente, QAccessible::Description)
                .endsWith("Prova 3: blu, rosso, rosso, blu, blu; 4 neri, 1 bianco\n"
                          "Prova 4: blu (riportato), rosso (riportato), rosso (riportato), blu (riportato), "
                          "blu (riportato)"));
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
        QVERIFY(face->text(QAccessible::Name).startsWith("Codice segreto"));
    }
    // Revealed, each reads as it shows.
    w.Text6->setText(QStringLiteral("BRUZO"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const QString code = QStringLiteral("13442");
    for (int n = 0; n < 5; ++n) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(boxes[n]);
        QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), QString(code.at(n)));
        QCOMPARE(face->text(QAccessible::Value), QString(code.at(n)));
    }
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
