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

// Times action() after a fresh setup() each time, in microseconds.
double measure(const std::function<void()>& setup, const std::function<void()>& action)
{
    std::vector<qint64> times;
    for (int i = 0; i < kRepeats; ++i) {
        setup();
        repaint();
        QElapsedTimer timer;
        timer.start();
        action();
        repaint();
        times.push_back(timer.nsecsElapsed());
    }
    return median(times);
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

    // Board operations on their own.
    for (int kind = 0; kind < 3; ++kind) {
        double at[2] = {};
        const int rows[2] = {1, 26};
        for (int i = 0; i < 2; ++i) {
            const auto row = static_cast<rt::Int16>(rows[i]);
            std::unique_ptr<Board> board;
            if (kind == 2) {
                // A growth needs a board not yet grown to that row each time.
                const int grownTo = row == 1 ? 10 : 25;
                at[i] = measure([&] { board = std::make_unique<Board>(grownTo); },
                                [&] {
                                    board->box->setHeight(board->box->height() + 600);
                                    board->box->setTop(board->box->top() - 600);
                                });
            } else {
                board = std::make_unique<Board>(row);
                board->box->setFillStyle(rt::FillStyle::Solid);
                int n = 0;
                at[i] = measure([&] { board->box->setFillColor(++n % 2 ? Qt::red : Qt::blue); },
                                [&] {
                                    if (kind == 0)
                                        board->box->circle(board::guessPegX(3), board::rowY(row), board::kGuessPegRadius);
                                    else
                                        board->box->circle(board::scorePegX(3), board::rowY(row), board::kScorePegRadius);
                                });
            }
        }
        const char* names[] = {"board: guess peg", "board: score peg", "board: growth"};
        report(names[kind], at[0], kind == 2 ? "1st" : "row 1", at[1], kind == 2 ? "16th" : "row 26");
    }

    // What the player does, through the window.
    {
        double at[2] = {};
        const int rows[2] = {1, 25};
        for (int i = 0; i < 2; ++i) {
            auto game = gameAtRow(rows[i]);
            int n = 0;
            at[i] = measure([&] { ++n; }, [&] { game->drop(n % 4 + 1, n % 5 + 1); });
        }
        report("drop a tile", at[0], "row 1", at[1], "row 25");
    }
    {
        // A check from row 11 on also grows and scrolls the board.
        const int rows[3] = {1, 11, 25};
        double at[3] = {};
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<GameFixture> game;
            at[i] = measure(
                [&] {
                    game = gameAtRow(rows[i]);
                    for (int slot = 1; slot <= 5; ++slot)
                        game->drop(3, slot);
                },
                [&] { game->w().CmdVerifica->click(); });
        }
        report("check a guess", at[0], "row 1", at[2], "row 25");
        report("check and grow", at[1], "row 11", at[2], "row 25");
    }
    return 0;
}
