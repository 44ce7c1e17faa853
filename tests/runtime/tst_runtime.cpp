// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/boundedarray.h"
#include "runtime/controls.h"
#include "runtime/errors.h"
#include "runtime/int16.h"
#include "runtime/runtime.h"
#include "runtime/variant.h"
#include "support/recorders.h"

#include <QTest>

#include <functional>

using rt::ErrorCode;
using rt::Int16;

// Lets a variant be stored in a test data column. It has to stand outside any namespace and before
// the first use of the type as a column.
Q_DECLARE_METATYPE(rt::Variant)

namespace {

// The error a call raises, or 0 when it returns.
int errorOf(const std::function<void()>& call)
{
    // Only runtime errors are turned into numbers. Any other exception passes through and fails
    // the test.
    try {
        call();
    } catch (const rt::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

// Covers the runtime the game is built on, in two parts: value rules (16-bit arithmetic,
// conversions, array bounds, members by name) and event rules (how an error, an end or a closed
// window stops a procedure). Failures are compared by error number: 6 overflow, 9 subscript, 13
// type mismatch, 438 unknown member. The event tests use recorders, so no box opens and the test
// process goes on after an end.
class TestRuntime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arithmetic_data();
    void arithmetic();
    void textToNumber_data();
    void textToNumber();
    void variantConversions_data();
    void variantConversions();
    void integerToText();
    void boundedArray();
    void memberByName();
    void errorInProcedureIsReportedAndEndsProgram();
    void endAbandonsProcedureAndLaterEvents();
    void nestedEventRunsInsideAndShareErrors();
    void closingWindowWhileBoxIsOpen();
    void messageBoxTitles();
};

// A row with an error number other than 0 has no result to compare; its expected value is only a
// filler.
void TestRuntime::arithmetic_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("error");

    QTest::newRow("add at the top") << "add" << 32766 << 1 << 32767 << 0;
    QTest::newRow("add past the top") << "add" << 32767 << 1 << 0 << 6;
    QTest::newRow("add past the bottom") << "add" << -32768 << -1 << 0 << 6;
    QTest::newRow("sub to the bottom") << "sub" << -32767 << 1 << -32768 << 0;
    QTest::newRow("sub past the bottom") << "sub" << -32768 << 1 << 0 << 6;
    QTest::newRow("mul board height") << "mul" << 600 << 25 << 15000 << 0;
    // 600 * 55 is 33000, past the top of 32767.
    QTest::newRow("mul past the top") << "mul" << 600 << 55 << 0 << 6;
    QTest::newRow("neg of growth") << "neg" << 9600 << 0 << -9600 << 0;
    // The range has one more negative value than positive ones, so 32768 does not fit.
    QTest::newRow("neg of the bottom") << "neg" << -32768 << 0 << 0 << 6;
    // For "round" the first number is given in tenths, because the column holds integers: 25
    // stands for 2.5. A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("round half to even down") << "round" << 25 << 0 << 2 << 0;   // 2.5
    QTest::newRow("round half to even up") << "round" << 35 << 0 << 4 << 0;     // 3.5
    QTest::newRow("round negative half") << "round" << -25 << 0 << -2 << 0;     // -2.5
    // The half rounds to the even 32768 first and only then fails the range check.
    QTest::newRow("round past the top") << "round" << 327675 << 0 << 0 << 6;   // 32767.5
}

void TestRuntime::arithmetic()
{
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QFETCH(int, error);

    // The casts suit the rows that do 16-bit arithmetic. 327675 would not survive them, which is
    // why the rounding branch divides the uncast number.
    const auto x = static_cast<Int16>(a);
    const auto y = static_cast<Int16>(b);
    int result = 0;
    // The call runs inside errorOf, so an overflow comes back as a number and the result keeps its
    // 0.
    const int raised = errorOf([&] {
        if (op == "add")
            result = rt::add16(x, y);
        else if (op == "sub")
            result = rt::sub16(x, y);
        else if (op == "mul")
            result = rt::mul16(x, y);
        else if (op == "neg")
            result = rt::neg16(x);
        else
            result = rt::toInt16(a / 10.0);
    });
    QCOMPARE(raised, error);
    if (!error)
        QCOMPARE(result, expected);
}

// Lists which texts count as numbers. Blanks around a number are allowed, but a text must be a
// number as a whole, so "3a" is refused and not read as 3.
void TestRuntime::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("error");

    for (int digit = 0; digit <= 4; ++digit)
        QTest::addRow("digit %d", digit) << QString::number(digit) << double(digit) << 0;
    QTest::newRow("blanks around") << " 3 " << 3.0 << 0;
    QTest::newRow("decimal point") << "2.5" << 2.5 << 0;
    QTest::newRow("negative") << "-7" << -7.0 << 0;
    // Empty or blank text is a type mismatch, not a zero.
    QTest::newRow("empty") << "" << 0.0 << 13;
    QTest::newRow("blank only") << " " << 0.0 << 13;
    QTest::newRow("word") << "rosso" << 0.0 << 13;
    QTest::newRow("digit and letter") << "3a" << 0.0 << 13;
    QTest::newRow("infinity") << "inf" << 0.0 << 13;
    QTest::newRow("group separator") << "1,000" << 0.0 << 13;
}

void TestRuntime::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(int, error);

    double number = 0;
    // The number is written only if the conversion returns, so it is compared only for rows
    // without an error.
    QCOMPARE(errorOf([&] { number = rt::toNumber(text); }), error);
    if (!error)
        QCOMPARE(number, expected);
}

void TestRuntime::variantConversions_data()
{
    QTest::addColumn<rt::Variant>("value");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("asText");

    // An empty variant converts to 0 without an error, unlike the variant holding an empty text in
    // the last row.
    QTest::newRow("empty") << rt::Variant() << 0 << 0 << "";
    QTest::newRow("integer") << rt::Variant(Int16(5)) << 5 << 0 << "5";
    QTest::newRow("negative integer") << rt::Variant(Int16(-12)) << -12 << 0 << "-12";
    QTest::newRow("tag text") << rt::Variant(QStringLiteral("3")) << 3 << 0 << "3";
    // The text is a valid number but too big for 16 bits, so the error is overflow and not type
    // mismatch.
    QTest::newRow("text too big") << rt::Variant(QStringLiteral("40000")) << 0 << 6 << "40000";
    QTest::newRow("text not a number") << rt::Variant(QStringLiteral("x")) << 0 << 13 << "x";
    QTest::newRow("empty text") << rt::Variant(QString()) << 0 << 13 << "";
}

void TestRuntime::variantConversions()
{
    QFETCH(rt::Variant, value);
    QFETCH(int, asInteger);
    QFETCH(int, error);
    QFETCH(QString, asText);

    int integer = 0;
    QCOMPARE(errorOf([&] { integer = rt::toInt16(value); }), error);
    if (!error)
        QCOMPARE(integer, asInteger);
    // Checked for each row, also where the integer conversion fails: turning a value into text
    // works for all of them.
    QCOMPARE(rt::toText(value), asText);
}

void TestRuntime::integerToText()
{
    QCOMPARE(rt::toText(Int16(0)), QStringLiteral("0"));
    QCOMPARE(rt::toText(Int16(32767)), QStringLiteral("32767"));
    QCOMPARE(rt::toText(Int16(-32768)), QStringLiteral("-32768"));

    // A variant sum stays a checked 16-bit integer.
    QCOMPARE(rt::Variant().plus(1), rt::Variant(Int16(1)));
    QCOMPARE(rt::Variant(Int16(4)).plus(1), rt::Variant(Int16(5)));
    // The sum does not widen to a larger type; one past 32767 raises overflow.
    QCOMPARE(errorOf([] { rt::Variant(Int16(32767)).plus(1); }), 6);
}

void TestRuntime::boundedArray()
{
    // Both bounds are valid indexes, so these arrays have six elements.
    rt::BoundedArray<rt::Variant, 0, 5> saved;
    rt::BoundedArray<Int16, 0, 5> code;
    for (int i = 0; i <= 5; ++i) {
        // Elements start out as the default of their type: an empty variant here, 0 for the
        // integers.
        QVERIFY(saved(i).isEmpty());
        QCOMPARE(code(i), Int16(0));
    }
    // The call operator gives access to the element itself, so it can stand on the left of an
    // assignment.
    code(5) = 4;
    QCOMPARE(code(5), Int16(4));
    // One step past either bound raises the subscript error instead of touching memory outside the
    // array.
    QCOMPARE(errorOf([&] { code(6); }), 9);
    QCOMPARE(errorOf([&] { saved(-1); }), 9);
}

// A member is looked up by its name at run time. An unknown name and a null object both raise 438.
void TestRuntime::memberByName()
{
    QObject control;
    rt::setTag(&control, QStringLiteral("2"));
    QCOMPARE(rt::readMember(&control, "Tag"), rt::Variant(QStringLiteral("2")));
    QCOMPARE(errorOf([&] { rt::readMember(&control, "Colore"); }), 438);
    QCOMPARE(errorOf([&] { rt::readMember(nullptr, "Tag"); }), 438);
}

// An error inside a dispatched procedure must do four things: stop the procedure, show one box,
// end the program with status 1 and block later events.
void TestRuntime::errorInProcedureIsReportedAndEndsProgram()
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);

    bool rest = false;
    runtime.dispatch([&] {
        rt::add16(32767, 1);
        rest = true;
    });
    QVERIFY(!rest);
    QCOMPARE(messages.shown, (QList<Message>{{"Errore di run-time '6':\n\nOverflow", "Cromivo"}}));
    QCOMPARE(programEnd.ends, 1);
    QCOMPARE(programEnd.status, 1);
    QVERIFY(runtime.hasEnded());

    bool later = false;
    // After the end the runtime drops new events without running them.
    runtime.dispatch([&] { later = true; });
    QVERIFY(!later);

    // Each error names itself in Italian.
    QCOMPARE(rt::RuntimeError(ErrorCode::TypeMismatch).message(),
             QStringLiteral("Errore di run-time '13':\n\nTipo non corrispondente"));
    QCOMPARE(rt::RuntimeError(ErrorCode::SubscriptOutOfRange).message(),
             QStringLiteral("Errore di run-time '9':\n\nIndice non compreso nell'intervallo"));
}

// A wanted end differs from an error: no box and status 0. It still stops the procedure, for the
// statement after end() must not run.
void TestRuntime::endAbandonsProcedureAndLaterEvents()
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);

    bool rest = false;
    runtime.dispatch([&] {
        runtime.end();
        rest = true;
    });
    QVERIFY(!rest);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(programEnd.ends, 1);
    QCOMPARE(programEnd.status, 0);

    int later = 0;
    runtime.dispatch([&] { ++later; });
    // Closing the window after the end must not end the program a second time.
    runtime.windowClosed();
    QCOMPARE(later, 0);
    QCOMPARE(programEnd.ends, 1);
}

// An event can be dispatched while another is being handled. It runs at once, inside the outer
// one, and not after it.
void TestRuntime::nestedEventRunsInsideAndShareErrors()
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);

    QStringList order;
    runtime.dispatch([&] {
        order << "outer";
        runtime.dispatch([&] { order << "inner"; });
        order << "outer again";
    });
    QCOMPARE(order, (QStringList{"outer", "inner", "outer again"}));

    bool outerRest = false;
    runtime.dispatch([&] {
        // The inner dispatch must not swallow the error. The outer procedure stops as well, yet
        // there is one box and one end, not one for each level.
        runtime.dispatch([] { rt::raise(ErrorCode::Overflow); });
        outerRest = true;
    });
    QVERIFY(!outerRest);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(programEnd.ends, 1);
    QCOMPARE(programEnd.status, 1);
}

void TestRuntime::closingWindowWhileBoxIsOpen()
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);
    // The recorder calls this while the box counts as open, which imitates a player closing the
    // window behind it.
    messages.whileOpen = [&] { runtime.windowClosed(); };

    bool rest = false;
    runtime.dispatch([&] {
        // The window closes during this call, so control must not come back to the procedure: the
        // next line stays unreached and the program ends with status 0.
        runtime.msgBox(QStringLiteral("HAI SBAGLIATO"));
        rest = true;
    });
    QVERIFY(!rest);
    QCOMPARE(programEnd.ends, 1);
    QCOMPARE(programEnd.status, 0);
}

// A box without a title of its own gets the program's name. Showing boxes does not end the
// program, so both calls run in one procedure.
void TestRuntime::messageBoxTitles()
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime(messages, programEnd);
    runtime.dispatch([&] {
        runtime.msgBox(QStringLiteral("CRETINO"));
        runtime.msgBox(QStringLiteral("BASTA"), QStringLiteral("FINE GIOCO"));
    });
    QCOMPARE(messages.shown, (QList<Message>{{"CRETINO", "Cromivo"}, {"BASTA", "FINE GIOCO"}}));
    QCOMPARE(programEnd.ends, 0);
}

// As the class is declared in this source file, its moc output is included below it.
QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
