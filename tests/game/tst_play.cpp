// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/gamefixture.h"

#include <QMap>
#include <QRandomGenerator>

#include <optional>

using rt::Int16;

namespace {

// Title of the box shown at the attempt limit. A win box is titled "Cromivo" instead, so the
// random games tell a loss from a win by this title alone.
const QString kFineGioco = QStringLiteral("FINE GIOCO");
const QString kBasta = QStringLiteral("BASTA NON SAI GIOCARE RITIRATI !!");

// The verdict of a win on the given attempt, by the ranges of attempts:
// their first words, then the attempt, then the last (only the range 2 to 5
// ends with a blank); none for an attempt no one can win on.
std::optional<QString> verdictOf(int attempt)
{
    // The first attempt stands outside the table because its verdict carries no count.
    if (attempt == 1)
        return QStringLiteral("NON CI CREDO HAI SICURAMENTE BARATO");
    // One row of the verdict table. Both bounds belong to the range, and the attempt number is
    // printed between the two texts.
    struct Range
    {
        int first, last;
        const char* before;
        const char* after;
    };
    // The ranges meet without gap or overlap from 2 to 25, so at most one row matches. Attempt 7,
    // for example, falls in the second row and gives "BRAVO HAI VINTO hai indovinato in 7 prove".
    static const Range ranges[] = {
        {2, 5, "SEI UN FENOMENO hai indovinato in ", " prove "},
        {6, 10, "BRAVO HAI VINTO hai indovinato in ", " prove"},
        {11, 18, "HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in ", " prove"},
        {19, 25, "MEGLIO TARDI CHE MAI hai indovinato in ", " prove"},
    };
    for (const Range& r : ranges)
        if (attempt >= r.first && attempt <= r.last)
            return QString::fromLatin1(r.before) + QString::number(attempt) + QString::fromLatin1(r.after);
    // Attempts such as 0 or 26 match no row and end here.
    return std::nullopt;
}

// Compares cache keys, not pixels: Qt gives equal keys only to pictures that share the same data,
// so the slot must hold the very image of that colour. Colour 0 is the artwork of an empty slot.
bool showsArtwork(GameFixture& g, int slot, int colour)
{
    return g.w().ImgOggetto(slot).picture().cacheKey() == g.w().ImgOgCol(colour).picture().cacheKey();
}

} // namespace

// Plays whole games through the form's widgets and checks the score, the board drawing, the scroll
// bar, the locking of the check button and the two ways a game ends. Each test builds its own
// fixture, mostly with a fixed code, so no state passes between tests. Qt Test runs the private
// slots and feeds a test from the slot of the same name ending in _data.
class TestPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadDrawsTheCode();
    void stateRightAfterStart();
    void dropSetsSlotAndDrawsPeg();
    void scoreOfAGuess_data();
    void scoreOfAGuess();
    void checkUnlocksOnlyWhenAllFilled_data();
    void checkUnlocksOnlyWhenAllFilled();
    void keepColoursFlow();
    void untickedCheckKeepsSavedGuess();
    void winShowsVerdictAndEnds_data();
    void winShowsVerdictAndEnds();
    void twentyFiveMissesEndTheGame();
    void enterInCheatBoxRunsTheCheck();
    void enterAfterAClickOnVerifica();
    void randomGamesKeepInvariants();
};

// Builds the form directly instead of using the fixture's own, so that the random numbers can be
// scripted; the fixture only lends its runtime.
void TestPlay::loadDrawsTheCode()
{
    GameFixture g;
    // Four equal quarters of the range from 0 to 1 give the colours 1 to 4. The values sit on the
    // edges: 0.2499999 is still 1, 0.25 is already 2 and 0.9999999 is 4, not 5. The sixth value is
    // a spare that must not be drawn.
    ScriptedRandom random({0.0f, 0.2499999f, 0.25f, 0.9999999f, 0.5f, 0.0f});
    game::Form1 form(g.runtime, random, {});
    form.Form_Load();
    QCOMPARE(random.seedings, 1);
    QCOMPARE(random.draws, 5);
    // The code uses positions 1 to 5. Position 0 exists but stays 0.
    const Int16 expected[] = {0, 1, 1, 2, 4, 3};
    for (int position = 0; position <= 5; ++position)
        QCOMPARE(form.Codice(position), expected[position]);
}

// Fixes what a fresh game looks like before any drop. The attempt counter is read on both sides of
// start(), since it goes from 0 to 1 there.
void TestPlay::stateRightAfterStart()
{
    GameFixture g(QStringLiteral("31242"));
    QCOMPARE(g.form.Tentativo, Int16(0));
    g.start();
    auto& w = g.w();
    const QString code = "31242";
    // The five text boxes hold the digits of the code, one each, and must stay hidden or the
    // player would see the solution.
    rt::TextBox* boxes[] = {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5};
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(boxes[n - 1]->text(), QString(code.at(n - 1)));
        QVERIFY(!boxes[n - 1]->isVisible());
        QCOMPARE(g.tag(n), QStringLiteral("0"));
        QVERIFY(showsArtwork(g, n, 0));
        QCOMPARE(w.ImgOggetto(n).size(), QSize(32, 32));
    }
    QCOMPARE(g.form.Tentativo, Int16(1));
    // No check has run yet, so the white count is still an empty variant and no guess is saved.
    QVERIFY(g.form.Bianchi.isEmpty());
    for (int i = 0; i <= 5; ++i)
        QVERIFY(g.form.ColoriSalvati(i).isEmpty());
    QVERIFY(!w.CmdVerifica->isEnabled());
    QVERIFY(w.PicPrecedente->autoRedraw());
    // Base height of the board. It serves the first ten rows, so the scroll range is 0 until row
    // 11.
    QCOMPARE(w.PicPrecedente->height(), 6500.0f);
    QCOMPARE(w.VScroll1->max(), Int16(0));
    QVERIFY(g.messages.shown.isEmpty());
}

// The first argument of drop() is the colour and the second the slot, as the tags below show:
// drop(3, 4) puts colour 3 in slot 4.
void TestPlay::dropSetsSlotAndDrawsPeg()
{
    GameFixture g;
    g.start();
    g.drop(3, 4);
    QCOMPARE(g.tag(4), QStringLiteral("3"));
    QVERIFY(showsArtwork(g, 4, 3));
    QCOMPARE(g.form.ColoreScelto, Int16(3));
    // The peg appears on the board at the drop itself, before any check.
    QCOMPARE(g.board(board::guessPegX(4), board::rowY(1)), drawn::kBlue);

    // Another colour on the same slot replaces it, peg included.
    g.drop(4, 4);
    QCOMPARE(g.tag(4), QStringLiteral("4"));
    QVERIFY(showsArtwork(g, 4, 4));
    QCOMPARE(g.board(board::guessPegX(4), board::rowY(1)), drawn::kYellow);
    // The tiles stay where they are and can be used again.
    QCOMPARE(g.w().ImgColore(4).pos(), QPoint(260, 140));
    g.drop(4, 1);
    QCOMPARE(g.tag(1), QStringLiteral("4"));
}

// Each row gives a code, a guess and the blacks and whites expected for it. The names tell which
// side of the white rule the row pins down.
void TestPlay::scoreOfAGuess_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<int>("blacks");
    QTest::addColumn<int>("whites");

    // The game's own white rule: a slot that is not an exact match earns a
    // white when its colour stands at any other position of the code, matched
    // or not, and whatever other slots it already served.
    QTest::newRow("a matched position still earns a white") << "12222" << "11333" << 1 << 1;
    // Slots 1 to 3 hold a 4, found at positions 4 and 5, and slots 4 and 5 hold a 1, found at
    // position 1: five whites out of three code positions.
    QTest::newRow("one position serves several slots") << "12344" << "44411" << 0 << 5;
    // Slot 3 is exact. Slots 1 and 2 find their 1 at that matched position, and slots 4 and 5 find
    // their 4 at positions 1 and 2.
    QTest::newRow("three slots on two positions") << "44123" << "11144" << 1 << 4;
    QTest::newRow("no shared colour") << "11111" << "22222" << 0 << 0;
    // An exact slot earns no white, even though the colours 3 and 1 stand at other positions too.
    QTest::newRow("all exact: a win, and no pegs") << "31413" << "31413" << 5 << 0;
    QTest::newRow("all elsewhere") << "12222" << "21111" << 0 << 5;
    QTest::newRow("more guessed than in the code") << "11223" << "33112" << 0 << 5;
    QTest::newRow("white from a matched position only") << "13333" << "11444" << 1 << 1;
    // Slot 2 is exact. The 3, the second 1 and the 2 stand elsewhere in the code, while the 4 is
    // not in it.
    QTest::newRow("keep-colours example") << "21133" << "31412" << 1 << 3;
    QTest::newRow("four exact and a white from one of them") << "12341" << "12344" << 4 << 1;
    // Slot 4 is exact and the other four slots all find their 3 at that one position. The tests
    // that need a sure miss against this code rely on this row.
    QTest::newRow("one colour everywhere but one place") << "24131" << "33333" << 1 << 4;
}

// Checks one score three ways: in the form's counters, in the pegs on the board and in whether the
// game went on.
void TestPlay::scoreOfAGuess()
{
    QFETCH(QString, code);
    QFETCH(QString, guess);
    QFETCH(int, blacks);
    QFETCH(int, whites);

    GameFixture g(code);
    g.start();
    g.play(guess);
    // The score pegs the check drew, by fill colour: the small circles.
    int blackPegs = 0, whitePegs = 0;
    // Score pegs are told from the larger guess pegs by their radius of 90. A score peg that is
    // not black counts as white.
    for (const rt::PictureBox::Circle& circle : g.w().PicPrecedente->kept())
        if (circle.radius == 90.0f)
            (circle.fill == drawn::kBlack ? blackPegs : whitePegs) += 1;

    QCOMPARE(int(g.form.Neri), blacks);
    QCOMPARE(g.form.Bianchi, rt::Variant(Int16(whites)));
    const bool won = blacks == 5;
    // A winning check ends the game before it draws any score peg, so five blacks leave none on
    // the board.
    QCOMPARE(blackPegs, won ? 0 : blacks);
    QCOMPARE(whitePegs, whites);
    QCOMPARE(g.ended(), won);
    // A miss moves on to attempt 2, while a win leaves the counter on the winning attempt.
    QCOMPARE(g.form.Tentativo, Int16(won ? 1 : 2));
}

void TestPlay::checkUnlocksOnlyWhenAllFilled_data()
{
    QTest::addColumn<QList<int>>("slots");
    QTest::newRow("left to right") << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("right to left") << QList<int>{5, 4, 3, 2, 1};
    // Slot 2 is filled twice, so the fifth drop leaves slot 3 still empty. Counting drops instead
    // of filled slots would unlock the button one drop too early.
    QTest::newRow("a refill before the last") << QList<int>{2, 2, 5, 1, 4, 3};
}

void TestPlay::checkUnlocksOnlyWhenAllFilled()
{
    QFETCH(QList<int>, slots);
    GameFixture g;
    g.start();
    for (qsizetype i = 0; i < slots.size(); ++i) {
        // The colours run 1, 2, 3, 4, 1 and so on; only the slot order matters here.
        g.drop(int(i % 4) + 1, slots[i]);
        // The button must be locked after each drop but the last, and enabled right after that
        // one.
        QCOMPARE(g.w().CmdVerifica->isEnabled(), i == slots.size() - 1);
    }
    // Further drops never lock it again.
    g.drop(1, 3);
    QVERIFY(g.w().CmdVerifica->isEnabled());
}

// Follows the keep-colours box through two checks, first ticked and then unticked, against one
// code.
void TestPlay::keepColoursFlow()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    auto& w = g.w();
    QTest::mouseClick(w.ChkMantieni, Qt::LeftButton);
    QCOMPARE(w.ChkMantieni->value(), Int16(1));
    g.play(QStringLiteral("31412"));

    QCOMPARE(g.form.Neri, Int16(1));
    QCOMPARE(g.form.Bianchi, rt::Variant(Int16(3)));
    // The guess as played. Saved colours are compared as text variants, "3" rather than the
    // integer 3.
    const QString saved = "31412";
    for (int n = 1; n <= 5; ++n) {
        const int colour = saved.at(n - 1).digitValue();
        QCOMPARE(g.form.ColoriSalvati(n), rt::Variant(QString::number(colour)));
        // The next row starts with the same colours, the matched slot too.
        QCOMPARE(g.tag(n), QString::number(colour));
        QVERIFY(showsArtwork(g, n, colour));
    }
    // Only the indexes 1 to 5 stand for slots; index 0 is never filled.
    QVERIFY(g.form.ColoriSalvati(0).isEmpty());
    QCOMPARE(g.form.Tentativo, Int16(2));
    // Kept pegs are hatched. The fill style and colour stay on the board after drawing, so they
    // reveal how the last peg was painted.
    QCOMPARE(w.PicPrecedente->fillStyle(), rt::FillStyle::DiagonalCross);
    QCOMPARE(w.PicPrecedente->fillColor(), drawn::kGreen); // slot 5's colour, drawn last

    // Locked although all five hold a colour, until any one drop.
    QVERIFY(!w.CmdVerifica->isEnabled());
    // Slot 2 already holds colour 1, so this drop changes no colour. It still unlocks the button,
    // because what counts is a drop that leaves all five slots filled.
    g.drop(1, 2);
    QVERIFY(w.CmdVerifica->isEnabled());
    QCOMPARE(w.PicPrecedente->fillStyle(), rt::FillStyle::Solid);

    // Unticked, the next row starts empty and nothing is drawn on it.
    QTest::mouseClick(w.ChkMantieni, Qt::LeftButton);
    // Indexed by slot, so element 0 stays unused. The colours are taken before the check because
    // only a comparison with them shows that row 3 was left untouched.
    QColor before[6];
    for (Int16 n = 1; n <= 5; ++n)
        before[n] = g.board(board::guessPegX(n), board::rowY(3));
    QTest::mouseClick(w.CmdVerifica, Qt::LeftButton);
    QCOMPARE(g.form.Tentativo, Int16(3));
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(g.tag(n), QStringLiteral("0"));
        QVERIFY(showsArtwork(g, n, 0));
        QCOMPARE(g.board(board::guessPegX(Int16(n)), board::rowY(3)), before[n]);
    }
}

// Shows that a check with the box unticked neither clears nor overwrites the saved guess: it stays
// empty at first, and later keeps the 4s from the ticked check.
void TestPlay::untickedCheckKeepsSavedGuess()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    g.play(QStringLiteral("31412"));
    for (int n = 0; n <= 5; ++n)
        QVERIFY(g.form.ColoriSalvati(n).isEmpty());

    g.w().ChkMantieni->setValue(1);
    g.play(QStringLiteral("44444"));
    // Unticked after the guess of 4s was saved but before the next check, so that the check of
    // 11111 runs without saving.
    g.w().ChkMantieni->setValue(0);
    g.drop(1, 1);
    g.drop(1, 2);
    g.drop(1, 3);
    g.drop(1, 4);
    g.drop(1, 5);
    QTest::mouseClick(g.w().CmdVerifica, Qt::LeftButton);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(g.form.ColoriSalvati(n), rt::Variant(QStringLiteral("4")));
}

// Samples the first, an early and the last attempt through the real game. The edges of the ranges
// are covered by the test of the rules themselves.
void TestPlay::winShowsVerdictAndEnds_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("message");
    QTest::newRow("first") << 1 << "NON CI CREDO HAI SICURAMENTE BARATO";
    QTest::newRow("fifth") << 5 << "SEI UN FENOMENO hai indovinato in 5 prove ";
    QTest::newRow("last") << 25 << "MEGLIO TARDI CHE MAI hai indovinato in 25 prove";
}

// Loses attempt - 1 rows on purpose and then plays the code, so the win falls on the wanted
// attempt.
void TestPlay::winShowsVerdictAndEnds()
{
    QFETCH(int, attempt);
    QFETCH(QString, message);

    GameFixture g(QStringLiteral("24131"));
    g.start();
    for (int r = 1; r < attempt; ++r)
        g.play(QStringLiteral("33333")); // one black and four whites: never a win
    const Int16 row = Int16(attempt);
    // Score pegs 1 and 5 of the winning row are sampled beforehand, since a win must leave these
    // places as they were.
    const QColor firstBefore = g.board(board::scorePegX(1), board::rowY(row));
    const QColor lastBefore = g.board(board::scorePegX(5), board::rowY(row));
    g.play(QStringLiteral("24131"));

    QCOMPARE(g.messages.shown, (QList<Message>{{message, "Cromivo"}}));
    QCOMPARE(g.programEnd.ends, 1);
    QCOMPARE(int(g.form.Tentativo), attempt);
    // The five blacks are counted even though none is drawn.
    QCOMPARE(g.form.Neri, Int16(5));
    QCOMPARE(g.board(board::scorePegX(1), board::rowY(row)), firstBefore);
    QCOMPARE(g.board(board::scorePegX(5), board::rowY(row)), lastBefore);
    // Nothing runs after the end.
    QTest::mouseClick(g.w().CmdVerifica, Qt::LeftButton);
    QCOMPARE(g.messages.shown.size(), 1);
}

// The counter may stand at 25 with the game still running; only the miss on that row ends it and
// leaves the counter at 26.
void TestPlay::twentyFiveMissesEndTheGame()
{
    GameFixture g(QStringLiteral("11111"));
    g.start();
    g.w().ChkMantieni->setValue(1);
    for (int r = 1; r <= 24; ++r)
        g.play(QStringLiteral("22222"));
    QVERIFY(g.messages.shown.isEmpty());
    QCOMPARE(g.form.Tentativo, Int16(25));
    // Another colour than in the 24 rows before, so that the kept pegs on row 26 can be traced to
    // this last guess.
    g.play(QStringLiteral("33333"));

    QCOMPARE(g.messages.shown, (QList<Message>{{kBasta, kFineGioco}}));
    QCOMPARE(g.programEnd.ends, 1);
    QCOMPARE(g.form.Tentativo, Int16(26));
    auto& w = g.w();
    // Sixteen rows past the tenth, at 600 each: 6500 + 16 * 600 = 16100. The scroll range is the
    // growth alone, 9600, and the board is moved up by all of it.
    QCOMPARE(w.PicPrecedente->height(), 16100.0f);
    QCOMPARE(w.VScroll1->max(), Int16(9600));
    QCOMPARE(w.PicPrecedente->top(), -9600.0f);
    QVERIFY(!w.CmdVerifica->isEnabled());
    // Row 26 was prepared, kept colours and all, before the box.
    QCOMPARE(g.board(board::guessPegX(1), board::rowY(26) + 120), QColor(drawn::kBlue));
}

// Return in this text box acts as the check button. The word typed before it must have no effect
// of its own: no code box appears, no message is shown and the text stays.
void TestPlay::enterInCheatBoxRunsTheCheck()
{
    GameFixture g(QStringLiteral("11111"));
    g.start();
    // All five slots must be filled first, or the check would be locked and Return could not
    // advance the attempt.
    for (int n = 1; n <= 5; ++n)
        g.drop(2, n);
    auto* text6 = g.w().Text6;
    text6->setFocus();
    QTest::keyClicks(text6, QStringLiteral("BRUZO"));
    QTest::keyClick(text6, Qt::Key_Return);
    QCOMPARE(g.form.Tentativo, Int16(2));
    QVERIFY(!g.w().Text1->isVisible());
    QVERIFY(g.messages.shown.isEmpty());
    QCOMPARE(text6->text(), QStringLiteral("BRUZO"));
}

void TestPlay::enterAfterAClickOnVerifica()
{
    // A click on VERIFICA gives it the focus, and the check disables it.
    // The focus must not pass on to the next button in the tab order, EXIT,
    // for Enter would then end the game instead of checking the next row.
    GameFixture g(QStringLiteral("12344"));
    g.start();
    auto& w = g.w();
    // Looks up the focus at the time of each press, as a real key would. With no focused widget
    // the key goes to the form.
    auto pressEnter = [&] {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &w, Qt::Key_Return);
    };
    g.play(QStringLiteral("22222"));
    QCOMPARE(g.form.Tentativo, Int16(2));
    // After the check no push button may hold the focus, so the next Enter reaches the form and
    // not a button.
    QVERIFY(!qobject_cast<QPushButton*>(QApplication::focusWidget()));
    for (int slot = 1; slot <= 5; ++slot)
        g.drop(1, slot);
    pressEnter();
    QVERIFY(!g.ended());
    QCOMPARE(g.form.Tentativo, Int16(3));
    // Row 2, 11111, scored one black peg first.
    QCOMPARE(g.board(board::scorePegX(1), board::rowY(2)), QColor(0, 0, 0));

    // A button the player reaches with Tab is pressed by Enter.
    for (int tabs = 0; tabs < 13 && QApplication::focusWidget() != w.CmdUscita; ++tabs)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.CmdUscita);
    pressEnter();
    QVERIFY(g.ended());
}

// Plays 100 games of random events and checks after each event what must hold in any running game.
// The test keeps its own small model, two flags and the attempt number, and compares the widgets
// with it.
void TestPlay::randomGamesKeepInvariants()
{
    // A fixed seed repeats the same games on each run, and the failure text names seed, game and
    // event to find the spot again.
    const quint32 seed = 20261222;
    QRandomGenerator rng(seed);
    int wins = 0, limits = 0;
    QMap<int, int> winsAt; // attempt, games won on it
    for (int game = 0; game < 100; ++game) {
        QString code;
        // The upper bound of bounded() is excluded, so this gives 1 to 4. For the same reason
        // slots are drawn below with 6 as the bound.
        for (int i = 0; i < 5; ++i)
            code += QString::number(rng.bounded(1, 5));
        GameFixture g(code);
        g.start();
        auto& w = g.w();
        bool unlocked = false;  // a drop in this row left all five slots filled
        bool scrolled = false;  // the bar was moved since the last growth
        int events = 0;
        while (!g.ended()) {
            const Int16 row = g.form.Tentativo;
            // Out of 1000: 700 drops, 200 clicks on the check, 40 on the keep box, 57 scroll moves
            // and 3 winning guesses. Checks are frequent enough for games to reach the limit, and
            // wins rare enough not to end them all early.
            const int action = int(rng.bounded(1000));
            if (action < 700) {
                g.drop(int(rng.bounded(1, 5)), int(rng.bounded(1, 6)));
                bool all = true;
                for (int n = 1; n <= 5; ++n)
                    all = all && g.tag(n) != "0";
                // Once set, the flag stays until the row changes, since later drops cannot empty a
                // slot.
                unlocked = unlocked || all;
            } else if (action < 900) {
                // Often clicked while locked. Such a click must change nothing, which the checks
                // below confirm.
                QTest::mouseClick(w.CmdVerifica, Qt::LeftButton);
            } else if (action < 940) {
                QTest::mouseClick(w.ChkMantieni, Qt::LeftButton);
            } else if (action < 997) {
                w.VScroll1->setValue(Int16(rng.bounded(int(w.VScroll1->max()) + 1)));
                scrolled = true;
            } else {
                g.play(code); // a lucky guess
            }
            ++events;
            // Leaves before the invariants, because a finished game may break them: after a loss
            // the counter is 26.
            if (g.ended())
                break;
            // A changed attempt means that a check ran. It locks the button again, even if kept
            // colours fill all five slots.
            if (g.form.Tentativo != row) {
                unlocked = false;
                // From row 11 on each new row makes the board grow and moves the bar to its end,
                // which cancels an earlier move by hand.
                if (g.form.Tentativo > 10)
                    scrolled = false;
            }

            const QString where = QString("seed %1 game %2 event %3").arg(seed).arg(game).arg(events);
            const int t = g.form.Tentativo;
            QVERIFY2(t >= 1 && t <= 25, qPrintable(where));
            for (int n = 1; n <= 5; ++n) {
                const QString tag = g.tag(n);
                QVERIFY2(tag.size() == 1 && tag[0] >= '0' && tag[0] <= '4', qPrintable(where));
            }
            // A slot earns one peg at most, black or white. Before the first check the white count
            // is empty and converts to 0.
            QVERIFY2(g.form.Neri + rt::toInt16(g.form.Bianchi) <= 5, qPrintable(where));
            QVERIFY2(w.CmdVerifica->isEnabled() == unlocked, qPrintable(where));
            // Rows past the tenth. At attempt 12 this is 2, so the height must be 7700 and the
            // scroll range 1200.
            const int growths = std::max(0, t - 10);
            QVERIFY2(w.PicPrecedente->height() == 6500.0f + 600.0f * float(growths), qPrintable(where));
            QVERIFY2(w.VScroll1->max() == 600 * growths, qPrintable(where));
            QVERIFY2(scrolled || w.VScroll1->value() == w.VScroll1->max(), qPrintable(where));
            QVERIFY2(w.PicPrecedente->top() == -float(w.VScroll1->value()), qPrintable(where));
        }
        QCOMPARE(g.messages.shown.size(), 1);
        if (g.messages.shown.first().title == kFineGioco) {
            ++limits;
            QCOMPARE(g.form.Tentativo, Int16(26));
        } else {
            ++wins;
            // A missing key starts at 0. The map keeps its keys sorted, so the summary lists the
            // attempts in rising order.
            ++winsAt[g.form.Tentativo];
            const std::optional<QString> verdict = verdictOf(g.form.Tentativo);
            // Must come before the dereference below: on failure QVERIFY2 returns from the test.
            QVERIFY2(verdict, qPrintable(QString("a win on attempt %1").arg(g.form.Tentativo)));
            QCOMPARE(g.messages.shown.first().text, *verdict);
            QCOMPARE(g.messages.shown.first().title, QStringLiteral("Cromivo"));
        }
    }
    QStringList won;
    for (auto it = winsAt.cbegin(); it != winsAt.cend(); ++it)
        won << QString("%1 on attempt %2").arg(it.value()).arg(it.key());
    qInfo("%d games won (%s), %d lost at the attempt limit", wins, qPrintable(won.join(", ")), limits);
    // Guards the test itself: if one of the two endings never came up, its branch above would have
    // checked nothing.
    QVERIFY(wins > 0 && limits > 0);
}

// The class is declared in this source file, so its moc output has to be included at the end,
// after the declaration.
QTEST_MAIN(TestPlay)
#include "tst_play.moc"
