// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One run of the game on the test's X server, driven with real input and
// watched through screenshots.

#include "codes.h"
#include "sprite.h"
#include "xsession.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Settings
{
    std::string program;   // the game's binary
    std::string artwork;   // the folder of the game's XPM pictures
    std::string outputDir; // where screenshots are written
    std::string phrase;    // the cheat box's pass phrase and decoy word
    std::string decoy;
    std::string scenario;  // names the screenshot taken when a check fails
    std::string reference; // another build of the game to compare it with
};

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    int cx() const { return x + width / 2; }
    int cy() const { return y + height / 2; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// Where things are in the window's client area, in pixels.
namespace layout {
inline constexpr int kWidth = 792, kHeight = 541;
inline Rect tile(int colour) { return {20 + 80 * (colour - 1), 140, 32, 32}; }
inline Rect slot(int s) { return {70 * (s - 1), 40, 32, 32}; }
inline Rect codeBox(int n) { return {70 * (n - 1), 90, 51, 24}; }
inline constexpr Rect kCheck{60, 320, 221, 51};
inline constexpr Rect kExit{110, 400, 131, 41};
inline constexpr Rect kCheat{200, 480, 121, 31};
inline constexpr Rect kCheatText{30, 480, 151, 34};
inline constexpr Rect kKeepColours{40, 270, 311, 21};
// The history board, and the sliver beside it, with their borders.
inline constexpr Rect kBoard{370, 0, 422, 541};
inline constexpr Rect kSliver{350, 70, 11, 1};
} // namespace layout

// The history board. Drawing positions are twips from the inside corner of
// the board, which sits at x 370 with a border of 2 pixels.
namespace board {
inline constexpr int kLeft = 370, kBorder = 2;
// The board's top in the window once the given row has been prepared: it
// grows and scrolls by one row for every row past the tenth.
inline int top(int preparedRow) { return preparedRow > 10 ? -(600 * (preparedRow - 10)) / 12 : 0; }
inline int rowY(int row) { return 600 * (row - 1) + 340; }
inline int guessX(int slot) { return 660 * (slot - 1) + 390; }
inline int scoreX(int position) { return 225 * position + 3400; }
inline constexpr double kGuessRadius = 270.0 / 12, kScoreRadius = 90.0 / 12;
// The window pixel that holds a board point given in twips.
inline int x(int twips) { return kLeft + kBorder + twips / 12; }
inline int y(int twips, int boardTop) { return boardTop + kBorder + twips / 12; }
Rgb colour(int n);
} // namespace board

// In the order a score is drawn in.
enum class Peg { Black, White, Empty };

// The game's pictures, to know them on screen.
struct Artwork
{
    explicit Artwork(const std::string& folder);
    std::array<Sprite, 5> slots;   // 0 the empty slot, 1..4 a colour's car
    std::array<Sprite, 5> pencils; // 1..4, the drag pointers
    std::array<Point, 5> tips;
};

inline const std::string kMainTitle = "CROMIVO";
inline const std::string kBoxTitle = "Cromivo";
inline const std::string kEndTitle = "FINE GIOCO";

// How the game is started, beyond the test's display and the toolkit's
// defaults: arguments for its command line and NAME=value entries for its
// environment.
struct Launch
{
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

class Game
{
public:
    Game(XClient& x, const Settings& settings, const Artwork& artwork, const Launch& launch = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    XClient& x() { return m_x; }
    const Settings& settings() const { return m_settings; }
    Child& process() { return *m_process; }
    // Fails if the game has written anything to its output: a warning from
    // the toolkit is a fault too.
    void expectQuiet() const;
    Window window() const { return m_window; }
    // The attempt the board is ready for: 1 at the start.
    int row() const { return m_row; }
    // What the game showed right after it started.
    const Shot& firstShot() const { return m_first; }

    // The whole window (in screen coordinates, see at()).
    Shot shot();
    Rgb at(const Shot& shot, int x, int y) const { return shot.at(m_origin.x + x, m_origin.y + y); }
    int screenX(int x) const { return m_origin.x + x; }
    int screenY(int y) const { return m_origin.y + y; }

    // Whether the window repaints an exposure in time (see
    // XClient::exposureRepainted): the game has handled all that was sent
    // to it before, and the screen shows it. False as soon as the process
    // has ended.
    bool answers(double timeout = kPatience);
    // Fails unless the window repaints an exposure: the game is not hung.
    void sync(const std::string& after);

    void moveTo(int x, int y);
    void click(int x, int y);
    // Keys go to the game's window (or the box in front of it).
    void focusWindow();
    // Presses the left button at from, moves to `to` in steps, releases.
    // Checks the pointer is the tile's pencil with its hot spot at the tip
    // from the start of the drag to its end.
    void drag(int colour, int fromX, int fromY, int toX, int toY);
    // Drags a tile onto a slot and waits until the slot shows the colour's
    // car and the board the solid peg in the current row.
    void drop(int colour, int slot);
    void place(const Code& guess);
    // Types a guess with the colour keys, slot after slot from the cursor's
    // first place, and waits for each slot and its peg to show the colour.
    void keyIn(const Code& guess);
    const std::array<int, 6>& slots() const { return m_slots; }

    // The pointer is tile colour's pencil with its hot spot at the pencil's
    // point; otherwise why not.
    bool pointerIsPencil(int colour, std::string* why = nullptr);
    // Whether a drag of a tile runs: the pointer is one of the pencils. A
    // drag goes on for a while after the release, until the drop has made
    // its round through the server, and takes the input that comes
    // meanwhile: a press then starts nothing, and a message box that a
    // click opened meanwhile holds it until the box is closed.
    bool dragging();
    // Waits until no drag of a tile runs.
    void awaitNoDrag(const std::string& after);

    bool showsSlot(const Shot& shot, int slot, int art) const;
    // Guess and score pegs of a row; the board's top is that of the row
    // being played unless given.
    bool solidPeg(const Shot& shot, int row, int slot, int colour, std::optional<int> boardTop = {}) const;
    // Whether a kept colour's hatched peg is drawn there: the colour on the
    // lines and, between them, the board as it was at the start.
    bool hatchedPeg(const Shot& shot, int row, int slot, int colour, std::string* why = nullptr) const;
    bool emptyGuessPeg(const Shot& shot, int row, int slot) const;
    Peg scorePeg(const Shot& shot, int row, int position, int boardTop) const;
    // The score drawn for a checked row; fails on pegs out of order.
    Score readScore(const Shot& shot, int row, int boardTop) const;

    // Presses VERIFICA (by click, or by Enter) and waits until the game
    // has either prepared the next row or opened a message box.
    std::optional<Window> check(bool byEnter = false);
    // Ticks "Mantieni colori precedenti" and waits until it shows.
    void tickKeepColours();

    // A message box of the game on screen now.
    std::optional<Window> messageBox();
    // Closes a message box with Enter, as its OK button is the default.
    void closeBox(Window box);
    // Waits for the process to end; fails if a message box shows meanwhile.
    int awaitEndWithoutBox(const std::string& what);

    // Saves a screenshot of the whole screen into the output folder.
    std::string saveShot(const std::string& name);

private:
    // Fails, saying how the game ended, when it is no longer running.
    void expectRunning(const std::string& when);

    // Whether the check has prepared the next row; if not, why not.
    bool nextRowReady(const Shot& shot, std::string* why) const;

    XClient& m_x;
    const Settings& m_settings;
    const Artwork& m_art;
    std::string m_output; // the file the game's output goes to
    std::unique_ptr<Child> m_process;
    Window m_window = 0;
    Point m_origin;
    Shot m_first;
    int m_row = 1;
    bool m_keep = false;
    std::array<int, 6> m_slots{}; // colour dropped in each slot this row (1..5)
};

} // namespace e2e
