// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of what the player does and what the board draws, early in a game
// and late in it, repainting included. Each figure is a median over many
// repetitions; the ratios say whether the cost grows with the rows drawn.
// Runs on the offscreen platform.

#include "support/gamefixture.h"
#include "window/pictures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRepeats = 301;

// Lets the window repaint what the action asked to repaint.
void repaint() { QApplication::processEvents(); }

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]) / 1000.0;
}

// One thing to time: setup() runs untimed before each timed action().
struct Case
{
    std::function<void()> setup;
    std::function<void()> action;
    std::vector<qint64> times;
};

// Times the cases in turn, one repetition of each after the other, so that
// the machine's changing load falls on all of them alike. Returns the
// medians in microseconds.
std::vector<double> measure(std::vector<Case> cases)
{
    for (int i = 0; i < kRepeats; ++i) {
        for (Case& c : cases) {
            c.setup();
            repaint();
            QElapsedTimer timer;
            timer.start();
            c.action();
            repaint();
            c.times.push_back(timer.nsecsElapsed());
        }
    }
    std::vector<double> medians;
    for (const Case& c : cases)
        medians.push_back(median(c.times));
    return medians;
}

void report(const char* what, double early, const char* earlyLabel, double late, const char* lateLabel)
{
    std::printf("%-22s %-10s %8.1f us   %-10s %8.1f us   ratio %.2f\n", what, earlyLabel, early, lateLabel, late,
                late / early);
}

// A board on its own, as the window has it, grown to the given row.
struct Board
{
    QWidget window;
    rt::PictureBox* box = new rt::PictureBox(&window);

    explicit Board(int row)
    {
        window.resize(792, 541);
        box->setGeometryInTwips(4440, 0, 5100, 6500);
        box->setPicture(window::Pictures::get().background);
        window.show();
        box->setAutoRedraw(true);
        for (int r = 11; r <= row; ++r) {
            box->setHeight(box->height() + 600);
            box->setTop(box->top() - 600);
        }
        repaint();
    }
};

std::unique_ptr<GameFixture> gameAtRow(int row)
{
    auto game = std::make_unique<GameFixture>(QStringLiteral("11111"));
    game->start();
    for (int r = 1; r < row; ++r)
        game->play(QStringLiteral("22222"));
    return game;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Board operations on their own, on a board at row 1 and one grown to
    // row 26.
    {
        Board early(1), late(26);
        for (Board* b : {&early, &late})
            b->box->setFillStyle(rt::FillStyle::Solid);
        int n = 0;
        auto peg = [&](Board& b, rt::Int16 row, bool guess) {
            return Case{[&b, &n] { b.box->setFillColor(++n % 2 ? Qt::red : Qt::blue); },
                        [&b, row, guess] {
                            if (guess)
                                b.box->circle(board::guessPegX(3), board::rowY(row), board::kGuessPegRadius);
                            else
                                b.box->circle(board::scorePegX(3), board::rowY(row), board::kScorePegRadius);
                        },
                        {}};
        };
        auto m = measure({peg(early, 1, true), peg(late, 26, true), peg(early, 1, false), peg(late, 26, false)});
        report("board: guess peg", m[0], "row 1", m[1], "row 26");
        report("board: score peg", m[2], "row 1", m[3], "row 26");
    }
    {
        // A growth needs a board not yet grown to that row each time: the
        // growths that prepare row 11 and row 25.
        std::unique_ptr<Board> first, late;
        auto grow = [](std::unique_ptr<Board>& b) {
            b->box->setHeight(b->box->height() + 600);
            b->box->setTop(b->box->top() - 600);
        };
        auto m = measure({{[&] { first = std::make_unique<Board>(10); }, [&] { grow(first); }, {}},
                          {[&] { late = std::make_unique<Board>(24); }, [&] { grow(late); }, {}}});
        report("board: growth", m[0], "row 11", m[1], "row 25");
    }

    // What the player does, through the window, on a board whose rows are
    // all drawn and scored.
    {
        auto early = gameAtRow(11), late = gameAtRow(25);
        int n = 0;
        auto drop = [&n](GameFixture& g) {
            return Case{[&n] { ++n; }, [&g, &n] { g.drop(n % 4 + 1, n % 5 + 1); }, {}};
        };
        auto m = measure({drop(*early), drop(*late)});
        report("drop a tile", m[0], "row 11", m[1], "row 25");
    }
    {
        // A check prepares the next row; from row 10 on that grows and
        // scrolls the board too.
        std::unique_ptr<GameFixture> games[3];
        const int rows[3] = {1, 11, 25};
        std::vector<Case> cases;
        for (int i = 0; i < 3; ++i)
            cases.push_back({[&games, &rows, i] {
                                 games[i] = gameAtRow(rows[i]);
                                 for (int slot = 1; slot <= 5; ++slot)
                                     games[i]->drop(3, slot);
                             },
                             [&games, i] { games[i]->w().CmdVerifica->click(); },
                             {}});
        auto m = measure(std::move(cases));
        report("check a guess", m[0], "row 1", m[1], "row 11");
        report("check a guess", m[1], "row 11", m[2], "row 25");
    }
    return 0;
}
