// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scenarios.h"

#include "text.h"

#include <X11/keysym.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace e2e {

// Plays the game with real pointer and keyboard input and judges it by screenshots, message boxes
// and the wait status it ends with. A scenario takes a Context and starts its own Game; those that
// guess codes seed a generator from the Context, so a printed seed replays their guesses. A score
// read from the screen goes into Candidates, which then supplies codes that may still win or codes
// that cannot. Message boxes are read until their picture is still, compared by text layout, and
// closed before the end of the process is awaited. Input is followed by a sync or a wait before
// the screen is judged, since a screenshot taken earlier may show the state before it.
std::string verdictFor(int attempt)
{
    const std::string n = std::to_string(attempt);
    // The bounds are inclusive and tested in rising order, so the first match wins: attempt 5
    // still gets the FENOMENO text, 6 the BRAVO one, 18 the RISULTATO one, and 19 falls through to
    // the last. Attempt 1 has the one text without a number.
    if (attempt == 1)
        return "NON CI CREDO HAI SICURAMENTE BARATO";
    if (attempt <= 5)
        return "SEI UN FENOMENO hai indovinato in " + n + " prove ";
    if (attempt <= 10)
        return "BRAVO HAI VINTO hai indovinato in " + n + " prove";
    if (attempt <= 18)
        return "HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in " + n + " prove";
    return "MEGLIO TARDI CHE MAI hai indovinato in " + n + " prove";
}

// Draws one code evenly from the list. A draw advances the generator, so adding, dropping or
// reordering calls changes the later guesses that a given seed replays.
Code pick(const std::vector<Code>& codes, std::mt19937_64& random)
{
    // Has to come before the draw: with an empty list, size() - 1 wraps round to the largest
    // size_t and the index would run far outside the vector.
    expect(!codes.empty(), "no code to choose from");
    return codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)];
}

// Reads a message box once it is fully drawn: first an exposure must be repainted, then the box is
// grabbed until two screenshots running are equal and hold text. The caller may pass seen to get
// the very screenshot the text was read from; null skips that.
BoxText awaitBoxText(XClient& x, Window box, Shot* seen)
{
    // The box is painted when the game handles its first exposure, which
    // the server sent as it mapped the box, before the one sent now.
    const auto gone = [&] { return !x.geometryOf(box).has_value(); };
    const bool painted = x.exposureRepainted(box, kPatience, gone);
    // Tested before painted, so that a box that closed early is reported as gone and not as a hang
    // of the game.
    expect(!gone(), "the message box went away before it could be read");
    expect(painted, "the message box did not repaint an exposure: the game hangs");
    Shot last;
    return *waitFor("the message box to be drawn", [&]() -> std::optional<BoxText> {
        const auto g = x.geometryOf(box);
        expect(g.has_value(), "the message box went away before it could be read");
        Shot now = x.grab(g->x, g->y, g->width, g->height);
        // The first grab is compared with an empty Shot and so does not count as steady; at least
        // two grabs are needed. Sizes are compared first, so that pixels are compared only between
        // pictures of one size.
        const bool steady = last.width() == now.width() && last.height() == now.height() &&
                            now.sameAs(last, now.left(), now.top(), now.width(), now.height());
        // Done whether or not the picture was steady, so that the next round compares with its
        // direct predecessor. From here on the picture is read from last, as now has been moved
        // from.
        last = std::move(now);
        const BoxText text = readBoxText(last, *g);
        // A box not yet painted can be just as still as a finished one, so there must also be at
        // least one line of text whose ink is 5 pixels wide or more.
        if (steady && text.lines > 0 && text.ink.width() > 4) {
            if (seen)
                *seen = last;
            return text;
        }
        return std::nullopt;
    });
}

std::string describeLines(const BoxText& text)
{
    std::string widths;
    for (const Ink& line : text.lineInk)
        widths += (widths.empty() ? "" : ", ") + std::to_string(line.width());
    return std::to_string(text.lines) + " line(s) of text" + (text.paragraphBreak ? " with a blank line" : "") +
           " (" + (widths.empty() ? "none" : widths) + " px wide)";
}

// Checks the title first and then the text. The text is not recognised letter by letter: laysOut
// decides whether the expected text, on one line or broken at blanks, fits what was measured, and
// how tells which way it fitted.
void expectBoxText(Game& game, Window box, const std::string& title, const std::string& text)
{
    XClient& x = game.x();
    expect(x.titleOf(box) == title, "the message box is titled \"" + x.titleOf(box) + "\", not \"" + title + "\"");
    Shot shot;
    const BoxText seen = awaitBoxText(x, box, &shot);
    std::string how;
    const bool shown = laysOut(seen, text, &how);
    std::cout << "  box \"" << title << "\": " << describeLines(seen) << "; \"" << text << "\" is "
              << boxTextInk(text).width() << " px wide" << (shown ? ", read as " + how : std::string()) << std::endl;
    // The picture is saved before the expect below reports the mismatch, so that the failure
    // leaves something to look at.
    if (!shown)
        shot.savePng(game.settings().outputDir + "/box-" + title + ".png");
    expect(shown, "the box titled " + title + " shows " + describeLines(seen) + ", which is not \"" + text +
                      "\", on one line or broken at blanks");
}

namespace {

// Flushes with each line, so the log is complete up to the last finished step even if the run is
// cut short.
void say(const std::string& line) { std::cout << line << std::endl; }

// For ends that follow a closed box; ends that must come without one go through awaitEndWithoutBox
// instead. The number is a wait status, which is 0 only for a normal exit with status 0: another
// exit status or a signal makes it nonzero.
void expectCleanEnd(Game& game, const std::string& how)
{
    const int status = game.process().waitEnd("the game to end after " + how);
    expect(status == 0, "after " + how + " the game ended with " + describeStatus(status) + ", not exit status 0");
}

// Closes a verdict box and sees the game end cleanly.
void finishWin(Game& game, Window box, int attempt)
{
    // The attempt number selects the expected verdict, so callers must pass the row just checked:
    // a win on row 7 has to show the BRAVO HAI VINTO text with 7 in it. The box must be read
    // before it is closed, as closing it ends the game.
    expectBoxText(game, box, kBoxTitle, verdictFor(attempt));
    game.closeBox(box);
    expectCleanEnd(game, "closing the verdict");
}

// The guess pegs of a checked row are still there after the check, which
// has prepared the next row.
void expectGuessDrawn(Game& game, const Shot& shot, int row, const Code& guess)
{
    // The board's top is that for row + 1, because the check has already made room for the next
    // row. Slots count from 1 but a Code from 0, so slot 3 is compared with guess[2].
    const int top = board::top(row + 1);
    for (int slot = 1; slot <= 5; ++slot)
        expect(game.solidPeg(shot, row, slot, guess[static_cast<std::size_t>(slot - 1)], top),
               "after the check, no solid peg of colour " + std::to_string(guess[static_cast<std::size_t>(slot - 1)]) +
                   " at window (" + std::to_string(board::x(board::guessX(slot))) + "," +
                   std::to_string(board::y(board::rowY(row), top)) + "), where row " + std::to_string(row) +
                   " slot " + std::to_string(slot) + " belongs with the board's top at " + std::to_string(top));
}

// Reads the score of the row just checked and narrows the candidates.
Score scoreAndNarrow(Game& game, Candidates& candidates, const Code& guess, int row)
{
    // One screenshot serves both the pegs and the score. The pegs are checked first, so that a row
    // drawn in the wrong place is reported as such and not as a strange score.
    const Shot shot = game.shot();
    expectGuessDrawn(game, shot, row, guess);
    const Score s = game.readScore(shot, row, board::top(row + 1));
    candidates.observe(guess, s);
    say("  row " + std::to_string(row) + ": " + digits(guess) + " scored " + describe(s) + "; " +
        std::to_string(candidates.left().size()) + " codes agree with every score");
    // Five blacks would mean that the guess was the code, and then check would have returned a
    // box. Callers come here only after a check without one.
    expect(s.blacks < 5, "row " + std::to_string(row) + " shows five black pegs but no verdict came");
    // The hidden code agrees with every correct score and so stays among the candidates. An empty
    // list therefore means that the scores contradict each other.
    expect(!candidates.left().empty(), "no code agrees with every score drawn: the score of row " +
                                           std::to_string(row) + " (" + describe(s) +
                                           ") breaks the game's rule");
    return s;
}

// Replaces the text of an edit box: the click gives it the focus, Ctrl+A selects the old text and
// the typing overwrites it. The closing sync lets the caller click or take a screenshot knowing
// that the keys have been handled.
void typeInto(Game& game, const Rect& box, const std::string& text)
{
    game.click(box.cx(), box.cy());
    game.focusWindow();
    game.x().tap(XK_a, {XK_Control_L}); // what was there is replaced
    game.x().type(text);
    game.sync("typing \"" + text + "\"");
}

// Tells whether all five code boxes show, by scanning one line of pixels near the top of each, 3
// pixels in from either side. One box that fails makes it false, so a false result does not prove
// that all five are hidden.
bool codeBoxesShown(Game& game, const Shot& shot)
{
    for (int n = 1; n <= 5; ++n) {
        const Rect r = layout::codeBox(n);
        int white = 0;
        for (int x = r.x + 3; x < r.x + r.width - 3; ++x)
            white += game.at(shot, x, r.y + 4) == Rgb{255, 255, 255};
        // At least three quarters of the scanned pixels must be white, in whole numbers: a box 40
        // pixels wide has 34 scanned, so 26 white ones pass (104 against 102) and 25 do not (100).
        if (white * 4 < (r.width - 6) * 3)
            return false;
    }
    return true;
}

// A code that no score seen so far allows: guessing it cannot win.
Code impossibleCode(const Candidates& candidates, std::mt19937_64& random)
{
    // Needs at least one observed score: before that nothing is ruled out, the list stays empty
    // and pick fails. The hidden code agrees with its own scores, so it cannot be in this list.
    std::vector<Code> impossible;
    for (const Code& code : allCodes())
        if (!candidates.contains(code))
            impossible.push_back(code);
    return pick(impossible, random);
}

} // namespace

// Plays until a verdict comes, guessing only codes that could still be the hidden one. A guess
// that fails scores fewer than five blacks, which rules out that guess itself, so the choice
// shrinks with every row.
void playToWin(Context& c)
{
    std::mt19937_64 random(c.seed);
    Game game(c.x, c.settings, c.art);
    Candidates candidates;
    for (int attempt = 1; attempt <= 25; ++attempt) {
        const Code guess = pick(candidates.left(), random);
        game.place(guess);
        // A box is taken as a win here. Should the end-of-game box open on row 25 instead,
        // finishWin rejects it, because it tests both title and text against the verdict for that
        // attempt.
        if (auto box = game.check()) {
            say("  row " + std::to_string(attempt) + ": " + digits(guess) + " won");
            finishWin(game, *box, attempt);
            return;
        }
        scoreAndNarrow(game, candidates, guess, attempt);
    }
    fail("no win within 25 attempts, playing only codes that agree with every score");
}

// Uses up all 25 attempts with guesses that cannot win, checking each row by Enter, and then
// expects the end-of-game box and a clean end. On the way it also tests the scores and the
// scrolling of the board.
void loseOnPurpose(Context& c)
{
    std::mt19937_64 random(c.seed);
    // The first guess is a shot in the dark and wins once in 1024 games; a
    // game won that way is played to its end and another one started.
    for (int game_number = 1; game_number <= 3; ++game_number) {
        // Built inside the loop, so that a game won by luck is followed by a new process, with
        // candidates that know nothing of the old game's scores.
        Game game(c.x, c.settings, c.art);
        Candidates candidates;
        // The loop has no bound of its own: it is left by the break after a lucky first guess or
        // by the return after row 25, and the remaining rows go on through continue.
        for (int row = 1;; ++row) {
            // Row 1 has no score before it, so no code is ruled out yet and any may be drawn. From
            // row 2 on the guess contradicts a score already seen.
            const Code guess = row == 1 ? pick(allCodes(), random) : impossibleCode(candidates, random);
            game.place(guess);
            if (row > 10) {
                // The board has scrolled: the current row stays at the same
                // height near the bottom of the window.
                const Shot shot = game.shot();
                // Integer division makes this 478 pixels below the border offset. The height is
                // fixed on purpose and does not go through board::top: rows 11 to 25 must all show
                // their pegs on this same line.
                const int y = board::kBorder + 5740 / 12;
                for (int slot = 1; slot <= 5; ++slot)
                    expect(game.at(shot, board::x(board::guessX(slot)), y) ==
                               board::colour(guess[static_cast<std::size_t>(slot - 1)]),
                           "row " + std::to_string(row) + ": no peg of colour " +
                               std::to_string(guess[static_cast<std::size_t>(slot - 1)]) + " for slot " +
                               std::to_string(slot) + " at window y " + std::to_string(y));
            }
            const auto box = game.check(/*byEnter=*/true);
            // Must come before the test for rows below 25, which takes a box as an error. A box on
            // row 1 can only be a win, so the verdict for attempt 1 is expected.
            if (row == 1 && box) {
                say("  the first guess " + digits(guess) + " happened to be the code; starting another game");
                finishWin(game, *box, 1);
                break;
            }
            if (row < 25) {
                expect(!box, "a message box opened at the check of row " + std::to_string(row) +
                                 " though its guess " + digits(guess) + " cannot be the code");
                scoreAndNarrow(game, candidates, guess, row);
                continue;
            }
            expect(box.has_value(), "no message box after the 25th failed check");
            expectBoxText(game, *box, kEndTitle, kEndText);
            // The board has made room for a 26th row; row 25 still shows its
            // score unless the box covers it.
            const auto g = c.x.geometryOf(*box);
            // The box's geometry is in screen coordinates, so the row's extent is converted from
            // board to window to screen before they are compared. The top for row 26 is used
            // because the board has already grown.
            const int y = game.screenY(board::y(board::rowY(25), board::top(26)));
            const int left = game.screenX(board::x(board::guessX(1)) - 25);
            const int right = game.screenX(board::x(board::scoreX(5)) + 10);
            // Two rectangles overlap when neither lies wholly to one side of the other. The row is
            // taken as 25 pixels up and down from its centre, and touching counts as covered: with
            // y at 500, a box ending at 475 covers the row and one ending at 474 does not.
            const bool covered = g && g->x <= right && g->x + g->width >= left && g->y <= y + 25 &&
                                 g->y + g->height >= y - 25;
            if (covered) {
                say("  row 25 is under the box; its score is not read");
            } else {
                // A peg not yet in place empties the optional, which makes waitFor try again with
                // a new screenshot. The loop tests now as well, so that an emptied optional is not
                // dereferenced for the next slot.
                const Shot shot = *waitFor("row 25 to show one row higher up on the grown board", [&] {
                    std::optional<Shot> now = game.shot();
                    for (int slot = 1; slot <= 5 && now; ++slot)
                        if (!game.solidPeg(*now, 25, slot, guess[static_cast<std::size_t>(slot - 1)], board::top(26)))
                            now.reset();
                    return now;
                });
                // Read directly and not through scoreAndNarrow, as the wait above has already
                // found the row's pegs and this is the very screenshot that showed them.
                const Score s = game.readScore(shot, 25, board::top(26));
                candidates.observe(guess, s);
                say("  row 25: " + digits(guess) + " scored " + describe(s) + "; " +
                    std::to_string(candidates.left().size()) + " codes agree with every score");
                expect(!candidates.left().empty(), "the score of row 25 breaks the game's rule");
            }
            // Has to be taken before the box is closed, because the game ends with it and its
            // window is gone.
            game.saveShot("lose-end");
            game.closeBox(*box);
            expectCleanEnd(game, "closing the end-of-game box");
            return;
        }
    }
    // With a chance of 1 in 1024 for each game, three lucky first guesses come about once in a
    // billion runs, so arriving here hardly means luck.
    fail("three games in a row were won by their first guess");
}

// Tests the option to keep colours: after a check the next row must start with the old colours as
// hatched pegs, VERIFICA must stay disabled until a drop, and that one drop must be enough to
// check the row. The row so completed must then be scored like any other.
void keepColours(Context& c)
{
    std::mt19937_64 random(c.seed);
    for (int game_number = 1; game_number <= 3; ++game_number) {
        Game game(c.x, c.settings, c.art);
        // The start screen, with VERIFICA disabled, is the reference for both looks: equal to it
        // means disabled, different from it means enabled.
        const Shot& first = game.firstShot();
        const Rect check = layout::kCheck;
        // Ticked before the first check, because it is the check that prepares the next row and
        // fills it with the kept colours.
        game.tickKeepColours();
        const Code guess = pick(allCodes(), random);
        game.place(guess);
        // The check waits for row 2 to show hatched pegs in the kept colours.
        if (auto box = game.check()) {
            say("  the first guess " + digits(guess) + " happened to be the code; starting another game");
            finishWin(game, *box, 1);
            continue;
        }
        Shot shot = game.shot();
        for (int slot = 1; slot <= 5; ++slot)
            expect(game.showsSlot(shot, slot, guess[static_cast<std::size_t>(slot - 1)]),
                   "slot " + std::to_string(slot) + " does not keep its car after the check");
        say("  row 2 shows the kept colours " + digits(guess) + " as hatched pegs");
        game.saveShot("keep-hatched");

        // VERIFICA stays disabled: it looks as at the start, and a click
        // does nothing. The drop that follows is handled after the click,
        // so once it shows, the click has been handled too.
        expect(shot.sameAs(first, game.screenX(check.x), game.screenY(check.y), check.width, check.height),
               "VERIFICA does not look disabled on the new row with kept colours");
        game.click(check.cx(), check.cy());
        Code second = guess;
        // Picks another colour within 1 to 4: 1 becomes 2, 3 becomes 4 and 4 becomes 1. The drop
        // therefore visibly changes slot 1, which is what shows that it has been handled.
        second[0] = guess[0] % 4 + 1;
        game.drop(second[0], 1);
        shot = game.shot();
        for (int k = 1; k <= 5; ++k)
            expect(game.scorePeg(shot, 2, k, 0) == Peg::Empty,
                   "clicking the disabled VERIFICA drew a score in row 2");
        // A check would do two things, score row 2 and prepare row 3. Both are looked for, so a
        // click that had only one of these effects is caught too.
        for (int slot = 1; slot <= 5; ++slot)
            expect(game.emptyGuessPeg(shot, 3, slot), "clicking the disabled VERIFICA prepared row 3");
        // Only slot 1 received a drop, so the other four must still be hatched, in the colours of
        // the first guess.
        for (int slot = 2; slot <= 5; ++slot)
            expect(game.hatchedPeg(shot, 2, slot, guess[static_cast<std::size_t>(slot - 1)]),
                   "row 2 slot " + std::to_string(slot) + " lost its hatched peg after a drop on slot 1");
        // One drop enables it again.
        waitFor("VERIFICA to look enabled after one drop", [&] {
            return !game.shot().sameAs(first, game.screenX(check.x), game.screenY(check.y), check.width, check.height);
        });
        // A win here is not tried again with another game, unlike one on row 1: the hatched pegs
        // and the disabled button have been tested by now, and only the reading of row 2's score
        // is skipped.
        if (auto box = game.check()) {
            say("  the second guess " + digits(second) + " happened to be the code");
            finishWin(game, *box, 2);
            return;
        }
        say("  one drop enabled VERIFICA again; row 3 shows " + digits(second) + " hatched");
        // Row 2 keeps its one solid peg and four hatched ones, now scored.
        shot = game.shot();
        expect(game.solidPeg(shot, 2, 1, second[0]), "row 2 lost the solid peg of its drop at the check");
        for (int slot = 2; slot <= 5; ++slot)
            expect(game.hatchedPeg(shot, 2, slot, second[static_cast<std::size_t>(slot - 1)]),
                   "row 2 slot " + std::to_string(slot) + " lost its hatched peg at the check");
        Candidates candidates;
        // Both scores come from one screenshot, each paired with the guess of its own row. The
        // last argument is the board's top, 0 for these early rows.
        candidates.observe(guess, game.readScore(shot, 1, 0));
        const Score s = game.readScore(shot, 2, 0);
        candidates.observe(second, s);
        say("  row 2 scored " + describe(s) + "; " + std::to_string(candidates.left().size()) +
            " codes agree with both scores");
        expect(!candidates.left().empty(), "the scores of rows 1 and 2 break the game's rule");
        return;
    }
    fail("three games in a row were won by their first guess");
}

// Enters the decoy, then a wrong word, then the pass phrase. The first two must open their own
// answer and reveal nothing; the last must show the code without a box. The code is then read from
// the screen and played, which proves that what was shown is the real one.
void cheat(Context& c)
{
    Game game(c.x, c.settings, c.art);
    const Shot& first = game.firstShot();

    // Wrong entries answer with a box, and the game goes on.
    std::string wrong = "ABC";
    if (wrong == c.settings.phrase || wrong == c.settings.decoy)
        wrong = "ABCD";
    const std::pair<std::string, std::string> entries[] = {{c.settings.decoy, kDecoyText}, {wrong, kWrongText}};
    for (const auto& [entry, answer] : entries) {
        typeInto(game, layout::kCheatText, entry);
        game.click(layout::kCheat.cx(), layout::kCheat.cy());
        const Window box = *waitFor("a message box after CHEAT with \"" + entry + "\"", [&] { return game.messageBox(); });
        expectBoxText(game, box, kBoxTitle, answer);
        game.closeBox(box);
        game.sync("closing the answer to \"" + entry + "\"");
        const Shot shot = game.shot();
        // Fails only if all five boxes show. The comparison below covers the rest: a strip 350
        // pixels wide from the first code box must still look as at the start, so a single
        // revealed box is noticed as well.
        expect(!codeBoxesShown(game, shot), "the code shows after the wrong entry \"" + entry + "\"");
        const Rect r = layout::codeBox(1);
        expect(shot.sameAs(first, game.screenX(r.x), game.screenY(r.y), 5 * 70, r.height),
               "the hidden code's place changed after the wrong entry \"" + entry + "\"");
    }

    typeInto(game, layout::kCheatText, c.settings.phrase);
    game.click(layout::kCheat.cx(), layout::kCheat.cy());
    waitFor("the five code boxes to show after the pass phrase", [&] { return codeBoxesShown(game, game.shot()); });
    // The sync comes first, so that the absence of a message box is judged after the game has
    // handled the click.
    game.sync("revealing the code");
    expect(!game.messageBox(), "a message box opened after the pass phrase");
    const Shot shot = game.shot();
    say("  screenshot of the revealed code: " + game.saveShot("revealed-code"));

    // The code boxes use the window's font: 8.25 points, 14 pixels.
    const DigitReader reader(fontFile("Liberation Sans"), 14, "1234");
    Code code;
    for (int n = 1; n <= 5; ++n) {
        const Rect r = layout::codeBox(n);
        // Trims 3 pixels from each side, so that the frame of the box does not count in the
        // comparison with the digits.
        const Grey inside = greyOf(shot, game.screenX(r.x + 3), game.screenY(r.y + 3), r.width - 6, r.height - 6);
        std::string distances;
        // The reader returns a character and '0' is subtracted to get the colour: '3' becomes 3.
        // It was given the digits 1 to 4 alone, the colours a code can have. The distances are
        // logged so that a misreading can be traced.
        code[static_cast<std::size_t>(n - 1)] = reader.read(inside, "code box " + std::to_string(n), &distances) - '0';
        say("  code box " + std::to_string(n) + ", distance to each digit:" + distances);
    }
    say("  the code boxes read " + digits(code));
    game.place(code);
    const auto box = game.check();
    expect(box.has_value(), "playing the revealed code " + digits(code) + " did not win");
    // The verdict for attempt 1 is expected: the cheat entries, right or wrong, must not have
    // counted as attempts.
    finishWin(game, *box, 1);
}

void exitByEscape(Context& c)
{
    Game game(c.x, c.settings, c.art);
    // Esc works wherever the focus is, even in a text box.
    typeInto(game, layout::kCheatText, "abc");
    game.x().tap(XK_Escape);
    const int status = game.awaitEndWithoutBox("the game to end on Esc");
    expect(status == 0, "on Esc the game ended with " + describeStatus(status));
}

// Checks that Esc ends the game while a tile is being dragged, when the drag and not the window's
// usual handling receives the input.
void exitByEscapeInDrag(Context& c)
{
    Game game(c.x, c.settings, c.art);
    // A tile held in a drag, over the middle of the window; then Esc.
    const Rect tile = layout::tile(3);
    game.moveTo(tile.cx(), tile.cy());
    game.sync("moving onto tile 3");
    game.x().button(1, true);
    std::string why;
    // The wait keeps the latest reason in why, and the last argument hands it out for the failure
    // message. Esc must not be sent before the drag has really started, or the test would merely
    // repeat exitByEscape.
    waitFor("the pointer to turn into pencil 3 as the drag starts", [&] { return game.pointerIsPencil(3, &why); },
            kPatience, [&] { return why; });
    game.moveTo(tile.cx() + 40, tile.cy() + 60);
    // The pointer is looked at once the drag has handled the move: until
    // then what it shows is not yet the drag's doing.
    game.sync("the move in the drag");
    expect(game.pointerIsPencil(3, &why), "the pointer is not the pencil in the drag: " + why);
    game.x().tap(XK_Escape);
    const int status = game.awaitEndWithoutBox("the game to end on Esc in a drag");
    // Released only after the game has ended, so that Esc and not a drop ends the drag. The button
    // is held down in the X server, not in the game, and would stay pressed without this.
    game.x().button(1, false);
    expect(status == 0, "on Esc in a drag the game ended with " + describeStatus(status));
}

// Shows that the board and the sliver look the same with and without the focus. The focus is moved
// by clicks and by Tab, and screenshots of the same rectangles are compared across these states.
void mouseGameAsDrawn(Context& c)
{
    Game game(c.x, c.settings, c.art);
    // The sliver has the focus at the start, the first of the tab order; the
    // board takes it from a click; neither shows it.
    const Shot start = game.shot();
    auto same = [&game](const Shot& a, const Shot& b, const Rect& r) {
        return a.sameAs(b, game.screenX(r.x), game.screenY(r.y), r.width, r.height);
    };
    const Rect board = layout::kBoard, sliver = layout::kSliver;
    game.click(board.x + 200, board.y + 300);
    game.sync("a click on the board");
    const Shot boardClicked = game.shot();
    game.saveShot("drawn-board-clicked");
    expect(same(boardClicked, start, board), "the board looks otherwise once a click gave it the focus");
    game.click(layout::kCheatText.cx(), layout::kCheatText.cy());
    game.sync("a click on the cheat box");
    // The neutral reference: the focus is in the cheat box, so neither the sliver nor the board
    // has it. The screenshots before it are judged against this one as well as those after it.
    const Shot elsewhere = game.shot();
    expect(same(elsewhere, start, sliver), "the sliver looked otherwise with the focus, at the start");
    expect(same(elsewhere, boardClicked, board), "the board looked otherwise with the focus");
    // Tab goes on to the check box, the last control of the tab order, which
    // shows its focus, and then round to the sliver, the first.
    const Rect keep = layout::kKeepColours;
    bool keepFocused = false;
    // Tab order is not asked of the game but seen: the loop stops at the first Tab that changes
    // the check box's picture, and gives up after 13.
    for (int tabs = 1; tabs <= 13 && !keepFocused; ++tabs) {
        game.x().tap(XK_Tab);
        game.sync("Tab");
        keepFocused = !same(game.shot(), elsewhere, keep);
    }
    expect(keepFocused, "the check box never showed the focus while Tab went round the window");
    game.x().tap(XK_Tab);
    game.sync("Tab to the sliver");
    const Shot sliverTabbed = game.shot();
    // Tested before the sliver, since it shows that the focus really moved on. Without it an
    // ignored Tab would leave the sliver unchanged and look like success.
    expect(same(sliverTabbed, elsewhere, keep), "the check box kept the focus after one more Tab");
    expect(same(sliverTabbed, elsewhere, sliver), "the sliver looks otherwise with the focus from Tab");
    say("  the sliver and the board show no focus, from the start, a click or Tab");
}

void exitByButton(Context& c)
{
    Game game(c.x, c.settings, c.art);
    game.drop(2, 3); // in the middle of a row
    // The row is only partly filled at this point, so EXIT has to work in the middle of an attempt
    // and without asking anything in a box.
    game.click(layout::kExit.cx(), layout::kExit.cy());
    const int status = game.awaitEndWithoutBox("the game to end on EXIT");
    expect(status == 0, "on EXIT the game ended with " + describeStatus(status));
}

// Ends the game by a request to close its window, again with a row begun. The harsher case, a
// window destroyed by another client, is in badEnvironments.
void exitByClosing(Context& c)
{
    Game game(c.x, c.settings, c.art);
    game.drop(4, 1);
    c.x.requestClose(game.window());
    const int status = game.awaitEndWithoutBox("the game to end when its window is closed");
    expect(status == 0, "on closing the window the game ended with " + describeStatus(status));
}

namespace {

// A window of the screen, as it shows now and stays.
Shot steadyShot(XClient& x, Window window)
{
    Shot last;
    return *waitFor("the window to stay the same on two screenshots", [&]() -> std::optional<Shot> {
        const auto g = x.geometryOf(window);
        expect(g.has_value(), "the window went away before it could be looked at");
        Shot now = x.grab(g->x, g->y, g->width, g->height);
        // Stricter than the similar test in awaitBoxText: the window must also be at the same
        // place on the screen, as sameLookEverywhere compares the positions of boxes. No text is
        // asked for, so this suits any window.
        const bool steady = last.left() == now.left() && last.top() == now.top() && last.width() == now.width() &&
                            last.height() == now.height() &&
                            now.sameAs(last, now.left(), now.top(), now.width(), now.height());
        last = std::move(now);
        return steady ? std::optional<Shot>(last) : std::nullopt;
    });
}

// How many pixels of two shots of the same size differ, wherever they are.
long differingPixels(const Shot& a, const Shot& b)
{
    // A negative result marks different sizes, which no count can express. Callers that print the
    // number test for it first; those that want equality compare with 0.
    if (a.width() != b.width() || a.height() != b.height())
        return -1;
    long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += !(a.at(a.left() + x, a.top() + y) == b.at(b.left() + x, b.top() + y));
    return differ;
}

} // namespace

// Starts the game under several desktop settings and toolkit options and demands that its window
// and a message box match, pixel for pixel, those of the first entry.
void sameLookEverywhere(Context& c)
{
    struct Desktop
    {
        std::string name;
        Launch launch;
        bool gtkTheme; // whether the GTK platform theme is loaded
    };
    // The first entry is the reference for all the others and must remain the plain one. A Launch
    // lists command-line arguments first and environment settings second.
    const std::vector<Desktop> desktops = {
        {"plain-x", {}, false},
        // GNOME's GTK theme would change nothing on the screen: it is not
        // loaded unless the player names it.
        {"dark-gnome", {{}, {"XDG_CURRENT_DESKTOP=GNOME", "GTK_THEME=Adwaita:dark"}}, false},
        {"style-override", {{}, {"QT_STYLE_OVERRIDE=windows"}}, false},
        {"gtk-theme-named", {{}, {"QT_QPA_PLATFORMTHEME=gtk3", "GTK_THEME=Adwaita:dark"}}, true},
        {"toolkit-options", {{"-reverse", "-style", "windows", "-qwindowtitle", "X"}, {}}, false},
        {"hebrew-locale", {{}, {"LANG=he_IL.UTF-8", "LANGUAGE=he", "LC_ALL="}}, false},
    };
    // Looks for the GTK plugin among the files mapped into the running process, as listed by Linux
    // under /proc. The game must still be running: if the list cannot be opened, no line is read
    // and the answer is false.
    auto loadsGtkTheme = [](Game& game) {
        std::ifstream maps("/proc/" + std::to_string(game.process().pid()) + "/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find("libqgtk3") != std::string::npos)
                return true;
        return false;
    };
    Shot firstWindow, firstBox;
    for (const Desktop& d : desktops) {
        // The pointer stays off the window, so that nothing shows hovered.
        c.x.moveTo(c.x.screenWidth() - 1, c.x.screenHeight() - 1);
        // The game's window is found by its title, so a title option that
        // took effect would already fail here.
        Game game(c.x, c.settings, c.art, d.launch);
        expect(loadsGtkTheme(game) == d.gtkTheme, d.name + (d.gtkTheme ? ": the GTK theme named is not loaded"
                                                                       : ": the GTK platform theme is loaded"));
        // Taken before the click on CHEAT, which moves the focus and opens a box that may lie over
        // the window.
        const Shot window = steadyShot(c.x, game.window());
        // An empty cheat box: the answer "HAI SBAGLIATO" in a message box.
        game.click(layout::kCheat.cx(), layout::kCheat.cy());
        const Window box = *waitFor("the answer to an empty cheat box", [&] { return game.messageBox(); });
        awaitBoxText(c.x, box);
        // The click left the pointer over the window, so it is moved off again before the box is
        // compared; otherwise a hovered control could make a difference that has nothing to do
        // with the desktop.
        game.moveTo(layout::kWidth + 200, layout::kHeight + 200);
        const Shot answer = steadyShot(c.x, box);
        window.savePng(c.settings.outputDir + "/look-" + d.name + ".png");
        answer.savePng(c.settings.outputDir + "/look-" + d.name + "-box.png");
        // A width of 0 means that no reference has been stored yet. The first entry is then
        // compared with itself and gives 0 differences.
        if (firstWindow.width() == 0) {
            firstWindow = window;
            firstBox = answer;
        }
        const long windowDiff = differingPixels(firstWindow, window), boxDiff = differingPixels(firstBox, answer);
        say("  " + d.name + ": window " +
            (windowDiff < 0 ? "of another size" : std::to_string(windowDiff) + " pixels differ") + ", message box " +
            (boxDiff < 0 ? "of another size" : std::to_string(boxDiff) + " pixels differ") + " from " +
            desktops.front().name);
        expect(windowDiff == 0, "the window under " + d.name + " differs from the one under " + desktops.front().name +
                                    " (see look-*.png in " + c.settings.outputDir + ")");
        // The position is compared separately because differingPixels ignores it: a box with the
        // right look that opened elsewhere on the screen fails too.
        expect(boxDiff == 0 && answer.left() == firstBox.left() && answer.top() == firstBox.top(),
               "the message box under " + d.name + " differs from the one under " + desktops.front().name);
        game.closeBox(box);
        game.focusWindow();
        game.x().tap(XK_Escape);
        const int status = game.awaitEndWithoutBox("the game to end on Esc");
        expect(status == 0, "on Esc the game ended with " + describeStatus(status));
    }
}

namespace {

// Whether a font of the system's whole configuration draws the character.
bool systemDraws(char32_t c)
{
    // Asks fontconfig for the fonts whose character set contains this one character; a nonempty
    // list means it can be drawn. The configuration is loaded anew for each call, apart from any
    // the test program may already use.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, family);
    // Worked out before the clean-up, which frees the list. The pattern holds its own reference to
    // the character set, so both are released separately.
    const bool draws = fonts && fonts->nfont > 0;
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return draws;
}

// Decodes UTF-8 into code points. The input must be well formed: the first byte alone decides how
// many bytes are taken, and the bytes that follow are not checked.
std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For the bytes D0 9F, D0 leaves 0x10, which shifted by 6 and joined with
        // 0x1F gives 0x41F, the Cyrillic letter П.
        char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace

// Types the same texts into the game and into a reference program and compares the whole windows
// pixel by pixel, so that a character drawn from another font or not at all shows up as a
// difference.
void cheatBoxGlyphs(Context& c)
{
    expect(!c.settings.reference.empty(), "no --reference program to compare the game with");
    struct Sample
    {
        std::string script, text; // short enough for the box
    };
    const std::vector<Sample> samples = {
        {"Greek", "Καλημέρα"}, {"Cyrillic", "Привет"}, {"Hebrew", "שלום"},
        {"Arabic", "مرحبا"},   {"Chinese", "你好世界"}, {"mixed", "aβд你مر"},
    };
    // The comparison means something only where the system draws them all.
    for (const Sample& s : samples)
        for (char32_t ch : codePoints(s.text))
            expect(systemDraws(ch), "no font of the system draws the " + s.script +
                                        " text: the test set-up installs fonts for it");

    // The window as it shows once each text is typed into the cheat box and
    // the focus has moved on (no caret) to CHEAT, first of all with the box
    // empty. CHEAT shows its focus once the window has been painted after
    // the Tab, and so after every key typed before it: the box has drawn the
    // whole text by then.
    const Rect cheat = layout::kCheat;
    // Runs one program from start to clean end and returns its screenshots: the first with the
    // cheat box empty, then one for each sample in order. Sample i is therefore found at index i +
    // 1.
    auto typeSamples = [&](const Settings& settings) {
        Game game(c.x, settings, c.art);
        game.moveTo(layout::kWidth + 200, layout::kHeight + 200);
        game.sync("the start");
        const Shot start = steadyShot(c.x, game.window());
        std::vector<Shot> shots{start};
        auto cheatFocused = [&](const Shot& shot) {
            return !shot.sameAs(start, game.screenX(cheat.x), game.screenY(cheat.y), cheat.width, cheat.height);
        };
        for (const Sample& s : samples) {
            game.click(layout::kCheatText.cx(), layout::kCheatText.cy());
            game.moveTo(layout::kWidth + 200, layout::kHeight + 200);
            // Without this wait CHEAT could still show the focus from the sample before, and the
            // wait after the Tab would be satisfied before the new text was drawn.
            waitFor("CHEAT to lose the focus to the cheat box before " + s.script + " is typed",
                    [&] { return !cheatFocused(game.shot()); });
            c.x.tap(XK_a, {XK_Control_L});
            c.x.type(s.text);
            c.x.tap(XK_Tab);
            waitFor("CHEAT to show the focus after " + s.script + " is typed and Tab pressed",
                    [&] { return cheatFocused(game.shot()); });
            // What the same paint put on the screen after CHEAT is there too.
            game.sync("typing " + s.script);
            shots.push_back(game.shot());
        }
        c.x.tap(XK_Escape);
        const int status = game.awaitEndWithoutBox("the game to end on Esc");
        expect(status == 0, settings.program + " ended with " + describeStatus(status));
        game.expectQuiet();
        return shots;
    };
    const std::vector<Shot> played = typeSamples(c.settings);
    // A copy that differs in the program alone, so that a difference in the pictures comes from
    // the program and not from the way it was started.
    Settings reference = c.settings;
    reference.program = c.settings.reference;
    const std::vector<Shot> whole = typeSamples(reference);

    int failed = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Shot& shown = played[i + 1];
        const Rect& box = layout::kCheatText;
        // Equal pictures are not enough, because two boxes that both stayed empty would be equal
        // as well. The box must also differ from the game's own empty one.
        const bool typed = !shown.sameAs(played[0], shown.left() + box.x, shown.top() + box.y, box.width, box.height);
        const long differ = differingPixels(shown, whole[i + 1]);
        say("  " + samples[i].script + " " + samples[i].text + ": " +
            (!typed ? "the box stayed empty" : differ == 0 ? "same pixels" : std::to_string(differ) + " pixels differ"));
        // Failures are counted and judged after the loop, so that one run reports every script
        // that differs and saves both pictures of each.
        if (!typed || differ != 0) {
            ++failed;
            shown.savePng(c.settings.outputDir + "/glyphs-" + samples[i].script + "-game.png");
            whole[i + 1].savePng(c.settings.outputDir + "/glyphs-" + samples[i].script + "-whole-configuration.png");
        }
    }
    expect(failed == 0, std::to_string(failed) + " of the texts do not look as with the system's whole font "
                                                  "configuration (glyphs-*.png in " + c.settings.outputDir + ")");
}

// Checks that Enter acts on the right button: after a check by mouse it must check the next row,
// although VERIFICA was disabled while it had the focus, and it must press EXIT only once Tab has
// moved the focus there.
void enterAfterClick(Context& c)
{
    std::mt19937_64 random(c.seed);
    for (int game_number = 1; game_number <= 3; ++game_number) {
        Game game(c.x, c.settings, c.art);
        Candidates candidates;
        const Code first = pick(allCodes(), random);
        game.place(first);
        // Row 1 is checked with the mouse: VERIFICA takes the focus, and the
        // check disables it.
        if (auto box = game.check()) {
            say("  the first guess " + digits(first) + " happened to be the code; starting another game");
            finishWin(game, *box, 1);
            continue;
        }
        scoreAndNarrow(game, candidates, first, 1);
        // Row 2 is checked with Enter: it must check, not press EXIT.
        const Code second = impossibleCode(candidates, random);
        game.place(second);
        const auto box = game.check(/*byEnter=*/true);
        // The guess for row 2 contradicts the score of row 1, so it cannot win, and a box here
        // could not be a verdict.
        expect(!box, "a message box opened at the check of row 2");
        scoreAndNarrow(game, candidates, second, 2);
        game.sync("the check of row 2 by Enter");

        // Tab reaches EXIT, which shows its focus, and Enter presses it.
        const Rect exit = layout::kExit;
        const Shot before = game.shot();
        bool focused = false;
        for (int tabs = 1; tabs <= 13 && !focused; ++tabs) {
            game.x().tap(XK_Tab);
            game.sync("Tab");
            // The focus is recognised by any change in EXIT's rectangle against the screenshot
            // taken before the first Tab. Enter is pressed only after this has been seen.
            focused = !game.shot().sameAs(before, game.screenX(exit.x), game.screenY(exit.y), exit.width, exit.height);
        }
        expect(focused, "EXIT never showed the focus while Tab went round the window");
        game.saveShot("enter-exit-focused");
        game.x().tap(XK_Return);
        const int status = game.awaitEndWithoutBox("the game to end on Enter with the focus on EXIT");
        expect(status == 0, "on Enter on EXIT the game ended with " + describeStatus(status));
        return;
    }
    fail("three games in a row were won by their first guess");
}

namespace {

// Runs the game to its end in the given environment; its wait status and
// the lines it printed.
std::pair<int, std::vector<std::string>> runToEnd(const Settings& settings, const std::vector<std::string>& environment,
                                                  const std::string& name)
{
    const std::string output = settings.outputDir + "/game-" + settings.scenario + "-" + name + ".log";
    // Started as a plain Child and not as a Game, because no window is expected to appear. Its
    // output goes to a log named after the scenario and the case, which is read only after the
    // process has ended and so is complete.
    Child game({settings.program}, environment, output);
    const int status = game.waitEnd("the game to end " + name);
    std::ifstream in(output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return {status, lines};
}

// A display number with no server behind it.
std::string unusedDisplay()
{
    // A display counts as taken if either its socket or its lock file exists, so a number with one
    // of the two left over is skipped. The search goes up from 150 without a limit.
    for (int n = 150;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

} // namespace

// Starts the game where no display can be reached and expects exit status 1 with a single line
// that names the cause. After that a normal game loses its window to another client and must end
// with status 0.
void badEnvironments(Context& c)
{
    std::string folder = (std::filesystem::temp_directory_path() / "cromivo-e2e-env-XXXXXX").string();
    // mkdtemp replaces the six X in place, so folder holds the real name from here on and needs a
    // writable buffer.
    expect(mkdtemp(folder.data()) != nullptr, "cannot make a run-time folder");
    // Its destructor removes the folder however the function is left, also when a failed check
    // throws. It is created only after the folder exists.
    struct RemoveFolder
    {
        std::string path;
        ~RemoveFolder() { std::filesystem::remove_all(path); }
    } removeFolder{folder};

    // Settings inherited from the caller's session are emptied, so that a display or platform
    // found there cannot rescue the game. The run-time folder is a fresh one, with no Wayland
    // socket in it.
    const std::vector<std::string> bare = {"QT_QPA_PLATFORM=", "QT_QPA_PLATFORMTHEME=", "WAYLAND_DISPLAY=",
                                           "XAUTHORITY=", "XDG_RUNTIME_DIR=" + folder};
    const std::string unreachable = unusedDisplay();
    struct Case
    {
        std::string name;
        std::vector<std::string> environment;
        std::string named; // what the line must name
    };
    // The names to be found include the quotation marks where the game is to quote a value: for
    // display :150 the line must contain ":150" in quotes.
    const std::vector<Case> cases = {
        {"without-display", {"DISPLAY="}, "DISPLAY"},
        {"unreachable-display", {"DISPLAY=" + unreachable}, "\"" + unreachable + "\""},
        {"unreachable-wayland", {"DISPLAY=", "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=cromivo-none"},
         "\"cromivo-none\""},
    };
    for (const Case& k : cases) {
        std::vector<std::string> environment = bare;
        // The settings of the case follow the bare ones, since both may set the same variable, as
        // the Wayland case does with QT_QPA_PLATFORM.
        environment.insert(environment.end(), k.environment.begin(), k.environment.end());
        const auto [status, lines] = runToEnd(c.settings, environment, k.name);
        say("  " + k.name + ": " + describeStatus(status) + ", " + std::to_string(lines.size()) + " line(s)" +
            (lines.empty() ? std::string() : ": " + lines.front()));
        // The exit must be a normal one with status 1; a game ended by a signal fails the first
        // half of the test.
        expect(WIFEXITED(status) && WEXITSTATUS(status) == 1,
               k.name + ": the game ended with " + describeStatus(status) + ", not exit status 1");
        // Must precede the search below, which reads the first line and needs one to be there.
        expect(lines.size() == 1, k.name + ": the game printed " + std::to_string(lines.size()) + " lines, not one");
        expect(lines.front().find(k.named) != std::string::npos,
               k.name + ": the line \"" + lines.front() + "\" does not name " + k.named);
    }

    // Another X client destroys the game's window: the game ends.
    Game game(c.x, c.settings, c.art);
    game.drop(3, 2);
    XDestroyWindow(c.x.display(), game.window());
    // Xlib merely queues the request above. XSync sends it and waits until the server has handled
    // it; False keeps the events already queued.
    XSync(c.x.display(), False);
    const int status = game.awaitEndWithoutBox("the game to end when another client destroys its window");
    expect(status == 0, "with its window destroyed the game ended with " + describeStatus(status));
    game.expectQuiet();
    say("  window destroyed by another client: the game ended with " + describeStatus(status));
}

// Plays to a win without the mouse: arrows and colour keys fill the rows and Enter checks them. It
// also watches the cursor's frame, which must surround exactly one slot after the first key.
void playWithKeys(Context& c)
{
    std::mt19937_64 random(c.seed);
    Game game(c.x, c.settings, c.art);
    Candidates candidates;
    // The cursor's frame runs along the top of its slot, two pixels above:
    // the slots that show it.
    auto framed = [&](const Shot& shot) {
        // Counts black pixels along the line just above each slot and takes 8 or more as a frame.
        // All slots found are returned, so that a frame left behind is seen too.
        std::vector<int> slots;
        for (int slot = 1; slot <= 5; ++slot) {
            const Rect r = layout::slot(slot);
            int black = 0;
            for (int x = r.x; x < r.x + r.width; ++x)
                black += game.at(shot, x, r.y - 2) == Rgb{0, 0, 0};
            if (black >= 8)
                slots.push_back(slot);
        }
        return slots;
    };
    auto listed = [](const std::vector<int>& slots) {
        std::string text;
        for (int slot : slots)
            text += (text.empty() ? "" : " ") + std::to_string(slot);
        return text.empty() ? std::string("none") : text;
    };
    // After each step the screen shows one frame, around the cursor's slot:
    // none is left behind where the cursor was.
    auto expectOneFrame = [&](int slot, const std::string& after) {
        std::vector<int> seen;
        waitFor(
            "one frame, around slot " + std::to_string(slot) + " alone, after " + after,
            [&] {
                seen = framed(game.shot());
                // Comparing with a list of one slot rejects three things at once: no frame, a
                // frame around the wrong slot, and a second one left behind. The last list seen
                // goes into the failure message.
                return seen == std::vector<int>{slot};
            },
            kPatience, [&] { return "frames around slots " + listed(seen); });
    };
    // Looked at on the first screenshot, before the focus is set and any key is sent, since the
    // frame must not show for a player who uses the mouse.
    expect(framed(game.firstShot()).empty(), "a frame shows before any key");
    game.focusWindow();
    for (int n = 0; n < 3; ++n)
        c.x.tap(XK_Right);
    // Three Rights lead to slot 4, which means that the cursor starts on slot 1 although no frame
    // shows it yet; three Lefts must bring it back there.
    expectOneFrame(4, "three Rights");
    for (int n = 0; n < 3; ++n)
        c.x.tap(XK_Left);
    expectOneFrame(1, "three Lefts");
    for (int attempt = 1; attempt <= 25; ++attempt) {
        const Code guess = pick(candidates.left(), random);
        game.keyIn(guess);
        if (attempt == 1) {
            // Five keys bring the cursor round to slot 1 again.
            expectOneFrame(1, "the first row's colour keys");
            say("  after arrows and the first row's keys one frame shows, around the cursor's slot");
            game.saveShot("keys-cursor");
        }
        if (auto box = game.check(/*byEnter=*/true)) {
            say("  row " + std::to_string(attempt) + ": " + digits(guess) + " won");
            finishWin(game, *box, attempt);
            return;
        }
        scoreAndNarrow(game, candidates, guess, attempt);
    }
    fail("no win within 25 attempts, playing only codes that agree with every score");
}

} // namespace e2e
