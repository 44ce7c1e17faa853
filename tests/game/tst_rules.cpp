// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules.h"

#include <QTest>

namespace rules = game::rules;

// Tests the verdict function alone, without form or board, at both edges of each range of attempts
// and just outside them.
class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void verdict_data();
    void verdict();
};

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
    // A null string stands for "no verdict". Attempts 0 and 26 lie one step outside the winnable
    // range on either side.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("26") << 26 << QString();
}

void TestRules::verdict()
{
    QFETCH(int, attempt);
    QFETCH(QString, message);

    const auto v = rules::verdict(static_cast<rt::Int16>(attempt));
    // Tests for null, not for empty, so that an empty verdict would not pass as a missing one. The
    // text is compared only when there is a value to read.
    QCOMPARE(v.has_value(), !message.isNull());
    if (v)
        QCOMPARE(*v, message);
}

// Only a plain function is called, so no application object is created.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
