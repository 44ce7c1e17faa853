#include "game/rules.h"

#include <QTest>

class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void score_data();
    void score();
    void verdict_data();
    void verdict();
};

void TestRules::score_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<int>("blacks");
    QTest::addColumn<int>("whites");

    QTest::newRow("a matched position still earns a white") << "12222" << "11333" << 1 << 1;
    QTest::newRow("one position serves several slots") << "12344" << "44411" << 0 << 5;
    QTest::newRow("three slots on two positions") << "44123" << "11144" << 1 << 4;
    QTest::newRow("no shared colour") << "11111" << "22222" << 0 << 0;
    QTest::newRow("all exact") << "31413" << "31413" << 5 << 0;
    QTest::newRow("all elsewhere") << "12222" << "21111" << 0 << 5;
    QTest::newRow("more guessed than in the code") << "11223" << "33112" << 0 << 5;
    QTest::newRow("white from a matched position only") << "13333" << "11444" << 1 << 1;
    QTest::newRow("keep-colours example") << "21133" << "31412" << 1 << 3;
    QTest::newRow("four exact and a white from one of them") << "12341" << "12344" << 4 << 1;
}

void TestRules::score()
{
    QFETCH(QString, code);
    QFETCH(QString, guess);
    QFETCH(int, blacks);
    QFETCH(int, whites);

    const rules::Score s = rules::score(rules::codeFromDigits(code), rules::codeFromDigits(guess));
    QCOMPARE(s.blacks, blacks);
    QCOMPARE(s.whites, whites);
    QVERIFY(s.blacks + s.whites <= 5);
}

void TestRules::verdict_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("message");

    QTest::newRow("1") << 1 << "NON CI CREDO HAI SICURAMENTE BARATO";
    QTest::newRow("2") << 2 << "SEI UN FENOMENO hai indovinato in 2 prove ";
    QTest::newRow("5") << 5 << "SEI UN FENOMENO hai indovinato in 5 prove ";
    QTest::newRow("6") << 6 << "BRAVO HAI VINTO hai indovinato in 6 prove";
    QTest::newRow("10") << 10 << "BRAVO HAI VINTO hai indovinato in 10 prove";
    QTest::newRow("11") << 11 << "HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in 11 prove";
    QTest::newRow("18") << 18 << "HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in 18 prove";
    QTest::newRow("19") << 19 << "MEGLIO TARDI CHE MAI hai indovinato in 19 prove";
    QTest::newRow("24") << 24 << "MEGLIO TARDI CHE MAI hai indovinato in 24 prove";
    QTest::newRow("25") << 25 << "MEGLIO TARDI CHE MAI hai indovinato in 25 prove";
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("26") << 26 << QString();
}

void TestRules::verdict()
{
    QFETCH(int, attempt);
    QFETCH(QString, message);

    const auto v = rules::verdict(static_cast<rt::Int16>(attempt));
    QCOMPARE(v.has_value(), !message.isNull());
    if (v)
        QCOMPARE(*v, message);
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
