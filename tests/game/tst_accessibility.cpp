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
};

void TestAccessibility::namesOfTheControls()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    QCOMPARE(accessible(w.CmdVerifica), QStringLiteral("Verifica"));
    QCOMPARE(accessible(w.CmdUscita), QStringLiteral("Esci"));
    QCOMPARE(accessible(w.Command1), QStringLiteral("Trucco"));
    QCOMPARE(accessible(w.ChkMantieni), QStringLiteral("Mantieni colori precedenti"));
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
