// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Random real input for a long while. After every action the game has to
// repaint an exposure (no hang) and still run, or have ended with status 0
// by one of its ending paths: a verdict, the end-of-game box, or EXIT. A
// message box is recognised by its title and its lines of text.

#include "scenarios.h"
#include "text.h"

#include <X11/keysym.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <map>

namespace e2e {

namespace {

struct Action
{
    std::string what;
    // Whether it could have pressed EXIT: a click inside it, or a key that
    // presses a focused button.
    bool couldExit = false;
};

class Monkey
{
public:
    Monkey(Context& c) : m_c(c), m_random(c.seed) {}

    void run();

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }
    Point anywhere() { return {uniform(-10, layout::kWidth + 10), uniform(-10, layout::kHeight + 10)}; }
    Point within(const Rect& r) { return {uniform(r.x, r.x + r.width - 1), uniform(r.y, r.y + r.height - 1)}; }
    Point target();

    Action act(Game& game);
    Action drag(Game& game, unsigned button, Point from, Point to);
    Action key(Game& game);
    // Deals with a message box; true when the game has ended through it.
    bool answerBox(Game& game, Window box, const Action& cause);
    // Two drops on one slot; the second has to change what the slot shows.
    void probe(Game& game);

    Context& m_c;
    std::mt19937_64 m_random;
    std::map<std::string, int> m_endings;
    int m_wrongCheats = 0, m_probes = 0, m_games = 0;
    long m_actions = 0;
};

Point Monkey::target()
{
    // Half the time somewhere in or near the window, else on a control
    // (EXIT only by chance, so that games last).
    if (chance(50))
        return anywhere();
    switch (uniform(0, 11)) {
    case 0:
    case 1:
        return within(layout::tile(uniform(1, 4)));
    case 2:
    case 3:
    case 4:
        return within(layout::slot(uniform(1, 5)));
    case 5:
    case 6:
        return within(layout::kCheck);
    case 7:
        return within(layout::kCheat);
    case 8:
        return within(layout::kCheatText);
    case 9:
        return within(layout::kKeepColours);
    case 10:
        return within(layout::codeBox(uniform(1, 5)));
    default:
        return within({board::kLeft, 0, layout::kWidth - board::kLeft, layout::kHeight});
    }
}

Action Monkey::drag(Game& game, unsigned button, Point from, Point to)
{
    game.moveTo(from.x, from.y);
    m_c.x.button(button, true);
    const int steps = uniform(2, 12);
    for (int i = 1; i <= steps; ++i) {
        game.moveTo(from.x + (to.x - from.x) * i / steps + uniform(-2, 2), from.y + (to.y - from.y) * i / steps + uniform(-2, 2));
        if (chance(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(uniform(1, 4)));
    }
    game.moveTo(to.x, to.y);
    m_c.x.button(button, false);
    const bool onExit = button == 1 && layout::kExit.contains(from.x, from.y) && layout::kExit.contains(to.x, to.y);
    return {"drag with button " + std::to_string(button) + " from (" + std::to_string(from.x) + "," +
                std::to_string(from.y) + ") to (" + std::to_string(to.x) + "," + std::to_string(to.y) + ")",
            onExit};
}

Action Monkey::key(Game& game)
{
    struct Key
    {
        KeySym symbol;
        std::vector<KeySym> modifiers;
        const char* name;
    };
    static const std::vector<Key> keys = {
        {XK_Return, {}, "Return"},      {XK_KP_Enter, {}, "KP_Enter"},      {XK_Tab, {}, "Tab"},
        {XK_Tab, {XK_Shift_L}, "Shift+Tab"}, {XK_space, {}, "space"},        {XK_BackSpace, {}, "BackSpace"},
        {XK_Delete, {}, "Delete"},      {XK_Left, {}, "Left"},              {XK_Right, {}, "Right"},
        {XK_Up, {}, "Up"},              {XK_Down, {}, "Down"},              {XK_Home, {}, "Home"},
        {XK_End, {}, "End"},            {XK_Page_Up, {}, "Page_Up"},        {XK_Page_Down, {}, "Page_Down"},
        {XK_a, {XK_Control_L}, "Ctrl+A"}, {XK_c, {XK_Control_L}, "Ctrl+C"}, {XK_v, {XK_Control_L}, "Ctrl+V"},
        {XK_z, {XK_Control_L}, "Ctrl+Z"}, {XK_F1, {}, "F1"},                {XK_Menu, {}, "Menu"},
    };
    game.focusWindow();
    if (chance(40)) {
        // Text: letters and digits, now and then the decoy word.
        std::string text;
        if (chance(15)) {
            text = m_c.settings.decoy;
        } else {
            static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .";
            for (int n = uniform(1, 6); n > 0; --n)
                text += alphabet[static_cast<std::size_t>(uniform(0, static_cast<int>(alphabet.size()) - 1))];
        }
        m_c.x.type(text);
        return {"typing \"" + text + "\"", text.find(' ') != std::string::npos};
    }
    const Key& k = keys[static_cast<std::size_t>(uniform(0, static_cast<int>(keys.size()) - 1))];
    m_c.x.tap(k.symbol, k.modifiers);
    const bool pressesButton = k.symbol == XK_Return || k.symbol == XK_KP_Enter || k.symbol == XK_space;
    return {std::string("key ") + k.name, pressesButton};
}

Action Monkey::act(Game& game)
{
    const int kind = uniform(1, 100);
    if (kind <= 30) {
        // A tile dragged somewhere, most often onto a slot.
        const Point from = within(layout::tile(uniform(1, 4)));
        const Point to = chance(65) ? within(layout::slot(uniform(1, 5))) : target();
        return drag(game, 1, from, to);
    }
    if (kind <= 40)
        return drag(game, 1, target(), target());
    if (kind <= 70) {
        const Point p = target();
        game.moveTo(p.x, p.y);
        const int clicks = kind <= 65 ? 1 : 2;
        for (int i = 0; i < clicks; ++i) {
            m_c.x.button(1, true);
            m_c.x.button(1, false);
        }
        return {(clicks == 1 ? "click at (" : "double click at (") + std::to_string(p.x) + "," +
                    std::to_string(p.y) + ")",
                layout::kExit.contains(p.x, p.y)};
    }
    if (kind <= 76) {
        // Middle and right button, wheel.
        const unsigned button = static_cast<unsigned>(uniform(2, 5));
        const Point p = target();
        if (chance(50))
            return drag(game, button, p, target());
        game.moveTo(p.x, p.y);
        m_c.x.button(button, true);
        m_c.x.button(button, false);
        return {"button " + std::to_string(button) + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")",
                false};
    }
    return key(game);
}

bool Monkey::answerBox(Game& game, Window box, const Action& cause)
{
    const std::string title = m_c.x.titleOf(box);
    // Which message it is, from its lines: each of the game's messages is
    // known on one line or broken at blanks, wherever the box wraps it (a
    // verdict of the longer kind takes two lines), by the width of each line.
    // The answers to a wrong cheat entry are far shorter than any verdict.
    std::vector<std::string> verdicts;
    for (int attempt = 1; attempt <= 25; ++attempt)
        verdicts.push_back(verdictFor(attempt));
    enum class Message { Unknown, End, Verdict, WrongEntry };
    const auto laysOutOneOf = [](const BoxText& seen, const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return laysOut(seen, text); });
    };
    const BoxText text = awaitBoxText(m_c.x, box);
    Message shown = Message::Unknown;
    if (title == kEndTitle && laysOut(text, kEndText))
        shown = Message::End;
    else if (title == kBoxTitle && laysOutOneOf(text, verdicts))
        shown = Message::Verdict;
    else if (title == kBoxTitle && laysOutOneOf(text, {kWrongText, kDecoyText}))
        shown = Message::WrongEntry;
    if (shown == Message::Unknown) {
        game.saveShot("monkey-box");
        fail("after " + cause.what + " a box titled \"" + title + "\" showed " + describeLines(text) +
             ": none of the game's messages with that title lays out so, a run-time error report may");
    }
    game.closeBox(box);
    if (shown == Message::WrongEntry) {
        // The game goes on, and so does a drag that the box held.
        game.sync("closing the answer to a wrong cheat entry");
        game.awaitNoDrag("closing the answer to a wrong cheat entry");
        ++m_wrongCheats;
        return false;
    }
    const int status = game.process().waitEnd("the game to end after closing the box titled \"" + title + "\"");
    expect(status == 0, "after the box titled \"" + title + "\" the game ended with " + describeStatus(status));
    ++m_endings[shown == Message::End ? "attempt limit"
                 : text.lines == 1 ? "win"
                                   : "win with the verdict on " + std::to_string(text.lines) + " lines"];
    return true;
}

void Monkey::probe(Game& game)
{
    // A context menu left open would take the press; a click on the board,
    // where it does nothing else, closes it.
    waitFor("the context menu to close", [&] {
        if (!m_c.x.menuShown())
            return true;
        game.click(600, 500);
        game.sync("a click to close a menu");
        return false;
    });
    const int slot = uniform(1, 5);
    const int a = uniform(1, 4), b = a % 4 + 1;
    for (int colour : {a, b}) {
        const Rect from = layout::tile(colour), to = layout::slot(slot);
        game.drag(colour, from.cx(), from.cy(), to.cx(), to.cy());
        waitFor("slot " + std::to_string(slot) + " to show car " + std::to_string(colour) + " after a probing drop",
                [&] { return game.showsSlot(game.shot(), slot, colour); });
    }
    ++m_probes;
}

void Monkey::run()
{
    const long budget = m_c.events;
    while (m_c.x.inputEvents() < budget) {
        Game game(m_c.x, m_c.settings, m_c.art);
        ++m_games;
        // An end can show one action late: the toolkit hands the window what
        // it has already read, the exposure among it, before its event loop
        // stops.
        std::deque<Action> recent;
        // After input: true when the game has ended, by a path it may end by.
        auto settle = [&] {
            const Action& action = recent.back();
            const bool answered = game.answers();
            if (auto status = game.process().status()) {
                expect(*status == 0, "after " + action.what + " the game ended with " + describeStatus(*status));
                std::string what;
                bool couldExit = false;
                for (const Action& a : recent) {
                    what += (what.empty() ? "" : ", then ") + a.what;
                    couldExit = couldExit || a.couldExit;
                }
                expect(couldExit, "the game ended with no box after " + what + ": none of them can have pressed EXIT");
                ++m_endings["EXIT"];
                return true;
            }
            expect(answered, "the game did not repaint an exposure after " + action.what + ": it hangs");
            // A drag still running would take the next action's input; a
            // box opened while it runs comes first.
            const std::optional<Window> box = *waitFor(
                "a message box, or no drag running, after " + action.what,
                [&]() -> std::optional<std::optional<Window>> {
                    if (auto shown = game.messageBox())
                        return shown;
                    if (game.process().status() || !game.dragging())
                        return std::optional<Window>();
                    return std::nullopt;
                });
            if (box)
                return answerBox(game, *box, action);
            return false;
        };
        bool ended = false;
        while (!ended && m_c.x.inputEvents() < budget) {
            recent.push_back(act(game));
            if (recent.size() > 3)
                recent.pop_front();
            ++m_actions;
            if (m_c.trace)
                std::cout << "  " << m_actions << ": " << recent.back().what << std::endl;
            ended = settle();
            if (!ended && m_actions % 250 == 0) {
                // Once more, so that a late end is seen before probing.
                ended = settle();
                if (!ended) {
                    probe(game);
                    ended = settle();
                }
            }
        }
        if (!ended) {
            // Still playing when the input ran out: close it.
            m_c.x.requestClose(game.window());
            const int status = game.awaitEndWithoutBox("the game to end when its window is closed");
            expect(status == 0, "on closing the window the game ended with " + describeStatus(status));
            ++m_endings["window closed at the end"];
        }
        game.expectQuiet();
    }
    std::cout << "monkey: " << m_c.x.inputEvents() << " input events in " << m_actions << " actions, " << m_games
              << " games, " << m_wrongCheats << " wrong cheat entries answered, " << m_probes << " probing drops;"
              << " endings:";
    for (const auto& [how, count] : m_endings)
        std::cout << " " << how << " " << count;
    std::cout << std::endl;
}

} // namespace

void monkey(Context& c) { Monkey(c).run(); }

} // namespace e2e
