// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game.h"

#include <cstdint>
#include <random>
#include <string>

namespace e2e {

struct Context
{
    XClient& x;
    const Settings& settings;
    const Artwork& art;
    std::uint64_t seed;
    long events; // for the monkey: how many input events to send
    bool trace;  // for the monkey: print every action
};

// A full game won by the player bot, which does not know the code.
void playToWin(Context& c);
// The same with the keys alone: colour keys place a guess, Enter checks it.
void playWithKeys(Context& c);
// Twenty-five guesses that cannot be the code, to the end of the game.
void loseOnPurpose(Context& c);
// Kept colours carried over to the next row.
void keepColours(Context& c);
// Wrong entries in the cheat box, then the pass phrase, the revealed code
// read off the screen and played.
void cheat(Context& c);
void exitByEscape(Context& c);
// Esc while a tile is held in a drag ends the game, as at any other moment.
void exitByEscapeInDrag(Context& c);
// A game with the mouse looks as the window is drawn: the sliver and the
// board show no focus, from the start, a click or Tab.
void mouseGameAsDrawn(Context& c);
void exitByButton(Context& c);
void exitByClosing(Context& c);
// The window and a message box are the same, pixel for pixel, under a plain
// X server, a dark GNOME desktop, style overrides, toolkit options and
// another locale.
void sameLookEverywhere(Context& c);
// Text typed into the cheat box in Greek, Cyrillic, Hebrew, Arabic and
// Chinese looks exactly as it does in the reference program, the game with
// the system's whole font configuration from the start.
void cheatBoxGlyphs(Context& c);
// A row checked with a click on VERIFICA, the next one with Enter, which
// checks it; EXIT reached with Tab shows its focus, and Enter presses it.
void enterAfterClick(Context& c);
// No display, an unreachable one, and a window destroyed from outside.
void badEnvironments(Context& c);
// A message box destroyed by another X client is closed, as if answered:
// the game takes input again.
void boxDestroyedFromOutside(Context& c);
// Random input for a long while; the game never crashes or hangs and ends
// only by its own ending paths.
void monkey(Context& c);

// The verdict of a win on the given attempt.
std::string verdictFor(int attempt);
inline const std::string kEndText = "BASTA NON SAI GIOCARE RITIRATI !!";
inline const std::string kWrongText = "HAI SBAGLIATO";
inline const std::string kDecoyText = "CRETINO";

// Checks a message box's title and that its text is laid out as the
// expected text would be: one line of about the same width, or the text
// broken at blanks, where the box wraps it, each line as wide as its words.
void expectBoxText(Game& game, Window box, const std::string& title, const std::string& text);

struct BoxText;
// The text of a message box once the box is drawn: the box has repainted
// an exposure sent once it was mapped, some text shows, and two screenshots
// in a row agree.
BoxText awaitBoxText(XClient& x, Window box, Shot* seen = nullptr);
// "2 line(s) of text (412, 37 px wide)", for messages.
std::string describeLines(const BoxText& text);

// A code drawn uniformly from a set.
Code pick(const std::vector<Code>& codes, std::mt19937_64& random);

} // namespace e2e
