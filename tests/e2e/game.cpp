// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace e2e {

// Starts the game as a child process, sends it pointer and key input and judges the result from
// pixels on the screen. The constructor waits for a complete first picture and keeps it in
// m_first, against which later checks compare hatched pegs, empty pegs and the keep-colours box.
// Methods take positions in the window's client area and shift them by m_origin. drop and keyIn
// fill the current row and note its colours in m_slots; check then submits the row and moves m_row
// on. tickKeepColours changes what check waits for.
Rgb board::colour(int n)
{
    switch (n) {
    case 1:
        return {255, 0, 0};
    case 2:
        return {0, 255, 0};
    case 3:
        return {0, 0, 255};
    case 4:
        return {255, 255, 0};
    }
    fail("no colour number " + std::to_string(n));
}

Artwork::Artwork(const std::string& folder)
{
    for (int n = 0; n <= 4; ++n)
        slots[static_cast<std::size_t>(n)] = loadXpm(folder + "/slot" + std::to_string(n) + ".xpm");
    // Index 0 of pencils and tips stays empty, so that a colour number is its own index. Each tip
    // is worked out from the pencil just loaded, hence the order of the two lines.
    for (int n = 1; n <= 4; ++n) {
        pencils[static_cast<std::size_t>(n)] = loadXpm(folder + "/pencil" + std::to_string(n) + "-32.xpm");
        tips[static_cast<std::size_t>(n)] = pencilTip(pencils[static_cast<std::size_t>(n)]);
    }
}

namespace {

std::string rowName(int row) { return "row " + std::to_string(row); }

// A private run-time folder for the games this driver starts, as a desktop
// session would give them; removed when the driver ends.
const std::string& runtimeFolder()
{
    struct Folder
    {
        std::string path;
        Folder()
        {
            // mkdtemp writes the real name over the X's in place, so it needs a writable string,
            // and path may be taken only after it has succeeded.
            std::string name = "/tmp/cromivo-e2e-runtime-XXXXXX";
            expect(mkdtemp(name.data()) != nullptr, "cannot make a run-time folder");
            path = name;
        }
        ~Folder() { std::filesystem::remove_all(path); }
    };
    // Made at the first call and shared by the later ones. As a static object it is destroyed at
    // the normal end of the program, and the folder goes with it.
    static const Folder folder;
    return folder.path;
}

} // namespace

Game::Game(XClient& x, const Settings& settings, const Artwork& artwork, const Launch& launch)
    : m_x(x), m_settings(settings), m_art(artwork)
{
    // The game gets the test's display and the toolkit's defaults: no
    // platform, scaling, theme or desktop chosen from outside, unless the
    // launch names them. What it prints is kept.
    static int games = 0;
    // The counter runs over the games of this process, so a scenario that starts two gets logs
    // ending in -1 and -2, and expectQuiet reads only the output of its own game.
    m_output = settings.outputDir + "/game-" + settings.scenario + "-" + std::to_string(++games) + ".log";
    std::vector<std::string> argv{settings.program};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment{
        "DISPLAY=" + std::string(DisplayString(x.display())),
        "QT_QPA_PLATFORM=", "QT_QPA_PLATFORMTHEME=", "QT_STYLE_OVERRIDE=", "QT_SCALE_FACTOR=",
        "QT_SCREEN_SCALE_FACTORS=", "QT_ENABLE_HIGHDPI_SCALING=", "QT_FONT_DPI=", "WAYLAND_DISPLAY=",
        "XDG_CURRENT_DESKTOP=", "GTK_THEME=", "XAUTHORITY=", "XDG_RUNTIME_DIR=" + runtimeFolder()};
    environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
    m_process = std::make_unique<Child>(argv, environment, m_output);
    // Asking whether the process still runs in each round reports a game that dies at the start
    // with its status, instead of as a window that never came.
    m_window = *waitFor("the game's window titled " + kMainTitle, [&] {
        expectRunning("before showing its window");
        return m_x.windowTitled(kMainTitle);
    });
    const Geometry g = *waitFor("the geometry of the game's window", [&] { return m_x.geometryOf(m_window); });
    // The rectangles in layout are fixed pixels, so in a window of another size clicks and pixel
    // checks would land in the wrong places.
    expect(g.width == layout::kWidth && g.height == layout::kHeight,
           "the window's client area is " + std::to_string(g.width) + "x" + std::to_string(g.height) +
               ", not 792x541");
    // shot and the checks on it add this origin, so it has to be set before the first screenshot
    // below. It is read only here: the window is taken to stay where it is.
    m_origin = {g.x, g.y};
    sync("the start");
    waitFor("the five empty slots on screen", [&] {
        const Shot s = shot();
        for (int slot = 1; slot <= 5; ++slot)
            if (!showsSlot(s, slot, 0))
                return false;
        return true;
    });
    // The rest of the first paint is on the screen too once the game answers.
    sync("the first paint");
    // Taken before any input, since this picture stands for the untouched board and the unticked
    // box in later comparisons.
    m_first = shot();
}

Game::~Game()
{
    // A count above zero here means the destructor is running while an exception unwinds the
    // stack. A Failure from saving the picture is swallowed, because an exception leaving the
    // destructor at that point would end the whole test program.
    if (std::uncaught_exceptions() > 0 && m_process->running()) {
        // A check failed: keep what the screen shows for the report.
        try {
            const std::string path = saveShot("failure-" + m_settings.scenario);
            std::cerr << "screenshot at the failure: " << path << std::endl;
            std::cerr << "the game's output: " << m_output << std::endl;
        } catch (const Failure&) {
        }
    }
    m_process->kill();
}

void Game::expectQuiet() const
{
    std::ifstream in(m_output);
    std::string line, lines;
    int count = 0;
    // Counts all the lines but quotes only the first five, so a game that prints a lot still gives
    // a readable failure message.
    while (std::getline(in, line))
        if (++count <= 5)
            lines += "\n  " + line;
    expect(count == 0, "the game wrote " + std::to_string(count) + " line(s) to its output (" + m_output + "):" + lines);
}

Shot Game::shot() { return m_x.grab(m_origin.x, m_origin.y, layout::kWidth, layout::kHeight); }

bool Game::answers(double timeout)
{
    const auto gone = [this] { return !m_process->running(); };
    return m_x.exposureRepainted(m_window, timeout, gone);
}

void Game::expectRunning(const std::string& when)
{
    if (const std::optional<int> status = m_process->status())
        fail("the game ended (" + describeStatus(*status) + ") " + when);
}

void Game::sync(const std::string& after)
{
    // The answer is kept first and judged last: a game that has ended does not answer either, and
    // it should be reported as ended, with its status, not as hanging.
    const bool answered = answers();
    expectRunning("after " + after);
    expect(answered, "the game's window did not repaint an exposure after " + after + ": it hangs");
}

void Game::moveTo(int x, int y) { m_x.moveTo(screenX(x), screenY(y)); }

void Game::click(int x, int y)
{
    moveTo(x, y);
    m_x.button(1, true);
    m_x.button(1, false);
}

void Game::focusWindow()
{
    if (m_x.focused() != m_window)
        m_x.focus(m_window);
}

bool Game::pointerIsPencil(int colour, std::string* why)
{
    const CursorImage c = m_x.cursor();
    const Sprite& pencil = m_art.pencils[static_cast<std::size_t>(colour)];
    const Point tip = m_art.tips[static_cast<std::size_t>(colour)];
    auto no = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // What the screen shows: the pencil with its tip on the pointer's hot
    // spot, and nothing else; the pointer's picture may be larger than the
    // pencil, transparent around it.
    const int left = c.xhot - tip.x, top = c.yhot - tip.y;
    // left and top are where the pencil's corner must lie inside the pointer's picture. With the
    // hot spot at (10,12) and the tip at (3,5) both are 7, so a 32x32 pencil needs a picture of at
    // least 39x39. Passing this test also keeps the pencil wholly inside the loops below.
    if (left < 0 || top < 0 || left + pencil.width > c.width || top + pencil.height > c.height)
        return no("the pointer is " + std::to_string(c.width) + "x" + std::to_string(c.height) + " with its hot spot at (" +
                  std::to_string(c.xhot) + "," + std::to_string(c.yhot) + "): pencil " + std::to_string(colour) +
                  " with its tip there does not fit in it");
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t p = c.argb[static_cast<std::size_t>(y * c.width + x)];
            const bool inPencil = x >= left && x < left + pencil.width && y >= top && y < top + pencil.height;
            // No colour is wanted outside the pencil's rectangle or where the pencil itself is
            // transparent. A wanted pixel must be fully opaque and of the exact colour, any other
            // fully transparent, so a half-transparent pixel counts as wrong in both cases.
            // 0xFFFF0000, for example, is opaque red.
            const std::optional<Rgb> want = inPencil ? pencil.at(x - left, y - top) : std::nullopt;
            const bool same = want ? (p >> 24) == 0xFF && Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)} == *want
                                   : (p >> 24) == 0;
            wrong += !same;
        }
    if (wrong > 0)
        return no(std::to_string(wrong) + " pixels of the pointer differ from pencil " + std::to_string(colour) +
                  " with its tip on the hot spot");
    return true;
}

void Game::drag(int colour, int fromX, int fromY, int toX, int toY)
{
    // The sync lets the game handle the move before the button goes down, so the press finds the
    // pointer already on the tile.
    moveTo(fromX, fromY);
    sync("moving onto tile " + std::to_string(colour));
    m_x.button(1, true);
    std::string why;
    waitFor(
        "the pointer to turn into pencil " + std::to_string(colour) + " as the drag starts",
        [&] { return pointerIsPencil(colour, &why); }, kPatience, [&] { return why; });
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target in spite of
        // integer division. From the centre of tile 1 to that of slot 3, x goes from 36 to 156 in
        // steps of 12.
        moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The moves must have been handled before the pointer is judged, and it must be judged before
    // the release, which ends the drag.
    sync("dragging tile " + std::to_string(colour));
    expect(pointerIsPencil(colour, &why), "at the end of the drag the pointer is not the pencil: " + why);
    m_x.button(1, false);
    awaitNoDrag("the release of tile " + std::to_string(colour));
}

bool Game::dragging()
{
    for (int colour = 1; colour <= 4; ++colour)
        if (pointerIsPencil(colour))
            return true;
    return false;
}

void Game::awaitNoDrag(const std::string& after)
{
    waitFor("the drag to be over after " + after + ": the pointer no pencil", [&] {
        expectRunning("while waiting for a drag to be over after " + after);
        return !dragging();
    });
}

void Game::drop(int colour, int slot)
{
    const Rect from = layout::tile(colour), to = layout::slot(slot);
    drag(colour, from.cx(), from.cy(), to.cx(), to.cy());
    waitFor("slot " + std::to_string(slot) + " to show car " + std::to_string(colour) + " and " + rowName(m_row) +
                " its solid peg after a drop",
            [&] {
                expect(m_process->running(), "the game ended during a drop");
                const Shot s = shot();
                return showsSlot(s, slot, colour) && solidPeg(s, m_row, slot, colour);
            });
    // Noted only once the screen has shown the drop. Slots count from 1, so index 0 is unused;
    // nextRowReady reads these colours when they are kept for the next row.
    m_slots[static_cast<std::size_t>(slot)] = colour;
}

void Game::place(const Code& guess)
{
    for (int slot = 1; slot <= 5; ++slot)
        drop(guess[static_cast<std::size_t>(slot - 1)], slot);
}

void Game::keyIn(const Code& guess)
{
    focusWindow();
    for (int slot = 1; slot <= 5; ++slot) {
        const int colour = guess[static_cast<std::size_t>(slot - 1)];
        // The keysyms of the digits follow one another, so XK_0 + 3 is XK_3.
        m_x.tap(static_cast<KeySym>(XK_0 + colour));
        waitFor("slot " + std::to_string(slot) + " to show car " + std::to_string(colour) + " and " + rowName(m_row) +
                    " its solid peg after the key " + std::to_string(colour),
                [&] {
                    expect(m_process->running(), "the game ended at a colour key");
                    const Shot s = shot();
                    return showsSlot(s, slot, colour) && solidPeg(s, m_row, slot, colour);
                });
        m_slots[static_cast<std::size_t>(slot)] = colour;
    }
}

bool Game::showsSlot(const Shot& shot, int slot, int art) const
{
    const Rect r = layout::slot(slot);
    return showsSprite(shot, m_art.slots[static_cast<std::size_t>(art)], screenX(r.x), screenY(r.y));
}

bool Game::solidPeg(const Shot& shot, int row, int slot, int colour, std::optional<int> boardTop) const
{
    // Tests the 5x5 pixels around the peg's centre. For row 1, slot 2 the centre is 1050 by 340
    // twips, which gives pixel (459,30). In row 12 the board's top is at -100 by default, and the
    // centre lies at y 480. Pass boardTop when the board has scrolled further than the row itself
    // needs.
    const int cx = board::x(board::guessX(slot)), cy = board::y(board::rowY(row), boardTop.value_or(board::top(row)));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (!(at(shot, cx + dx, cy + dy) == board::colour(colour)))
                return false;
    return true;
}

namespace {

// The pixels well inside a guess peg: away from its outline and its
// antialiased edge.
template <typename Visit>
void insideGuessPeg(int row, int slot, Visit visit)
{
    // Divides by 12.0 to keep the half pixels that board::x and board::y cut off: slot 1 has its
    // centre at x 404.5. The radius is 22.5 - 3.5 = 19 pixels, measured to the middle of each
    // pixel; the loops reach one pixel further, and the distance test decides.
    const double cx = board::kLeft + board::kBorder + board::guessX(slot) / 12.0;
    const double cy = board::top(row) + board::kBorder + board::rowY(row) / 12.0;
    const double r = board::kGuessRadius - 3.5;
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r)
                visit(x, y);
}

} // namespace

bool Game::hatchedPeg(const Shot& shot, int row, int slot, int colour, std::string* why) const
{
    // Gaps are recognised by comparing with the same pixel of m_first, which shows the same place
    // on the board only while it has not scrolled. Row 11 already moves it up by 50 pixels.
    expect(board::top(row) == 0, "hatched pegs are looked for in the first ten rows only");
    const Rgb ink = board::colour(colour);
    std::set<std::pair<int, int>> lines;
    int gaps = 0, other = 0, total = 0;
    insideGuessPeg(row, slot, [&](int x, int y) {
        ++total;
        const Rgb c = at(shot, x, y);
        if (c == ink)
            lines.emplace(x, y);
        else if (c == at(m_first, x, y))
            ++gaps;
        else
            ++other;
    });
    // A cross hatch: lines run both ways.
    int down = 0, up = 0;
    // Counts the ink pixels that have another one diagonally below right or above right. Thin
    // lines in one direction alone would raise only one of the counts.
    for (const auto& [x, y] : lines) {
        down += lines.count({x + 1, y + 1}) > 0;
        up += lines.count({x + 1, y - 1}) > 0;
    }
    const int n = static_cast<int>(lines.size());
    // Whole-number forms of shares: at most 2% other pixels, 10% to 50% ink, at least 40% board,
    // and a diagonal neighbour each way for at least 20% of the ink. Of 1000 pixels with 300 in
    // ink, up to 20 may be other, 400 must show the board, and down and up must each reach 60. A
    // solid peg fails on the 50% limit.
    const bool ok = other * 50 <= total && n * 10 >= total && n * 2 <= total && gaps * 5 >= total * 2 &&
                    down * 5 >= n && up * 5 >= n;
    if (!ok && why)
        *why = rowName(row) + " slot " + std::to_string(slot) + ": of " + std::to_string(total) + " pixels " +
               std::to_string(n) + " in the colour " + describe(ink) + ", " + std::to_string(gaps) +
               " showing the board, " + std::to_string(other) + " other; diagonal neighbours " +
               std::to_string(down) + " down, " + std::to_string(up) + " up";
    return ok;
}

bool Game::emptyGuessPeg(const Shot& shot, int row, int slot) const
{
    expect(board::top(row) == 0, "empty pegs are looked for in the first ten rows only");
    bool empty = true;
    insideGuessPeg(row, slot, [&](int x, int y) { empty = empty && at(shot, x, y) == at(m_first, x, y); });
    return empty;
}

Peg Game::scorePeg(const Shot& shot, int row, int position, int boardTop) const
{
    const int cx = board::x(board::scoreX(position)), cy = board::y(board::rowY(row), boardTop);
    int black = 0, white = 0, neither = 0;
    std::string seen;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgb c = at(shot, cx + dx, cy + dy);
            const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            // Each pixel falls into exactly one group: black if its brightest channel is below 60,
            // white if its darkest is above 235, otherwise neither. The three counts therefore add
            // up to 9.
            black += high < 60;
            white += low > 235;
            neither += high >= 60 && low <= 235;
            seen += " " + describe(c);
        }
    if (black == 9)
        return Peg::Black;
    if (white == 9)
        return Peg::White;
    // A mixture, such as eight black pixels and one of the board, is a failure and not an empty
    // place, so a misplaced or half-drawn peg cannot pass as a score.
    expect(neither == 9, "score position " + std::to_string(position) + " of " + rowName(row) +
                             " is neither a peg nor the board:" + seen);
    return Peg::Empty;
}

Score Game::readScore(const Shot& shot, int row, int boardTop) const
{
    Score s;
    std::string drawn;
    bool ordered = true;
    Peg last = Peg::Black;
    for (int k = 1; k <= 5; ++k) {
        const Peg p = scorePeg(shot, row, k, boardTop);
        drawn += p == Peg::Black ? 'B' : p == Peg::White ? 'W' : '.';
        // Relies on the order of the Peg values, which may only stay the same or rise from one
        // position to the next. Black, white, black runs 0, 1, 0 and is out of order.
        ordered = ordered && int(p) >= int(last);
        last = p;
        s.blacks += p == Peg::Black;
        s.whites += p == Peg::White;
    }
    expect(ordered, "the score pegs of " + rowName(row) + " are out of order: " + drawn +
                        " (black first, then white, then none)");
    return s;
}

bool Game::nextRowReady(const Shot& shot, std::string* why) const
{
    for (int slot = 1; slot <= 5; ++slot) {
        // With kept colours the sign is the next row's hatched pegs in the colours of m_slots;
        // without them it is the emptied slots. The second case writes its reason straight into
        // why, so callers must pass a string.
        const bool ready = m_keep ? hatchedPeg(shot, m_row + 1, slot, m_slots[static_cast<std::size_t>(slot)], why)
                                  : showsSlot(shot, slot, 0);
        if (!ready) {
            if (!m_keep)
                *why = "slot " + std::to_string(slot) + " is not empty";
            return false;
        }
    }
    return true;
}

std::optional<Window> Game::check(bool byEnter)
{
    if (byEnter) {
        focusWindow();
        m_x.tap(XK_Return);
    } else {
        click(layout::kCheck.cx(), layout::kCheck.cy());
    }
    const std::string next = m_keep ? rowName(m_row + 1) + " with hatched pegs of the kept colours"
                                    : rowName(m_row + 1) + " with the slots emptied";
    std::string why;
    const std::optional<Window> box = *waitFor(
        "the check of " + rowName(m_row) + ": a message box, or " + next,
        [&] {
            expectRunning("at the check of " + rowName(m_row));
            // The outer optional says whether the wait is over, the inner one whether a box was
            // found. An empty messageBox() assigned below still fills the outer one, so the wait
            // ends with the answer that the next row is ready and no box came.
            std::optional<std::optional<Window>> result;
            if (auto shown = messageBox()) {
                result = shown;
            } else if (nextRowReady(shot(), &why)) {
                // The check that prepares the 26th row shows a box after it.
                // The game shows it before it reads any more events: once it
                // answers, a box it showed is on the screen, and without one
                // there is none to come. The window may have been put on
                // screen a piece at a time too; all of it is there by then.
                sync("the check of " + rowName(m_row));
                result = messageBox();
            }
            return result;
        },
        kPatience, [&] { return why; });
    // Only a check without a box moves on to the next row. Kept colours stay in m_slots because
    // the new row begins with them; otherwise the slots are empty again. After a box both fields
    // stay as they were.
    if (!box) {
        ++m_row;
        if (!m_keep)
            m_slots = {};
    }
    return box;
}

void Game::tickKeepColours()
{
    const Rect r = layout::kKeepColours;
    // Clicks near the left end, at (48,280). Any change in the rectangle against m_first is taken
    // as the tick, and m_keep is set only after that, since it switches check and nextRowReady to
    // hatched pegs.
    click(r.x + 8, r.cy());
    waitFor("the keep-colours box to show a tick", [&] {
        return !shot().sameAs(m_first, screenX(r.x), screenY(r.y), r.width, r.height);
    });
    m_keep = true;
}

std::optional<Window> Game::messageBox()
{
    for (const std::string& title : {kBoxTitle, kEndTitle})
        if (auto box = m_x.windowTitled(title))
            return box;
    return std::nullopt;
}

void Game::closeBox(Window box)
{
    m_x.focus(box);
    m_x.tap(XK_Return);
    waitFor("the message box to close after Enter", [&] { return !m_x.geometryOf(box).has_value(); });
}

int Game::awaitEndWithoutBox(const std::string& what)
{
    // Looks for a box before asking for the status in each round, so a game held up by a box fails
    // at once with the box's title instead of running out the time.
    return *waitFor(what, [&] {
        if (auto box = messageBox())
            fail("a message box titled \"" + m_x.titleOf(*box) + "\" appeared while waiting for " + what);
        return m_process->status();
    });
}

std::string Game::saveShot(const std::string& name)
{
    // The picture covers the 792x541 pixels of the game's client area, starting at m_origin. A
    // second save under the same name goes to the same path.
    const std::string path = m_settings.outputDir + "/" + name + ".png";
    m_x.grab(m_origin.x, m_origin.y, layout::kWidth, layout::kHeight).savePng(path);
    return path;
}

} // namespace e2e
