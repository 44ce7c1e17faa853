// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/boarddescription.h"

#include "window/boardgeometry.h"
#include "window/colours.h"

#include <QStringList>

#include <map>
#include <utility>

namespace window {

namespace {

QString guessName(const rt::PictureBox::Circle* peg)
{
    // No circle at this place: the slot reads as colour number 0, the same name an empty slot
    // gives itself.
    if (!peg)
        return colourName(0);
    // Stays "?" when the peg's fill equals none of the game's colours.
    QString name = QStringLiteral("?");
    for (const GameColour& colour : gameColours())
        if (colour.fill == peg->fill)
            name = colour.name;
    if (peg->style != rt::FillStyle::Solid)
        name += QStringLiteral(" (riportato)");
    return name;
}

QString counted(int n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so a score without blacks reads "0 neri".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The last circle drawn at each place of a board, which is the one that
// shows there.
class Shown
{
public:
    explicit Shown(const rt::PictureBox& board)
    {
        // A later circle with the same centre replaces the earlier one. The map holds addresses of
        // the board's circles, not copies, so a Shown is built anew for each question.
        for (const rt::PictureBox::Circle& circle : board.kept())
            m_at[{circle.x, circle.y}] = &circle;
    }

    const rt::PictureBox::Circle* at(rt::Int16 x, rt::Int16 y) const
    {
        // Centres are compared exactly, which works because whole 16-bit twips fit a float without
        // rounding.
        const auto it = m_at.find({float(x), float(y)});
        return it == m_at.end() ? nullptr : it->second;
    }

private:
    std::map<std::pair<float, float>, const rt::PictureBox::Circle*> m_at;
};

QString rowLine(const Shown& shown, int row, bool checked)
{
    // Row 2 gives y = 600 * 1 + 340 = 940; its slot 3 is then looked up at x = 660 * 2 + 390 =
    // 1710.
    const rt::Int16 y = board::rowY(rt::Int16(row));
    QStringList slots;
    bool drawn = false;
    for (rt::Int16 slot = 1; slot <= 5; ++slot) {
        const auto* peg = shown.at(board::guessPegX(slot), y);
        drawn = drawn || peg;
        slots << guessName(peg);
    }
    // Only guess pegs count here: without one the line is empty, even for a checked row.
    if (!drawn)
        return QString();
    QString line = QStringLiteral("Prova %1: %2").arg(row).arg(slots.join(QStringLiteral(", ")));
    if (checked) {
        int blacks = 0, whites = 0;
        for (rt::Int16 position = 1; position <= 5; ++position) {
            const auto* peg = shown.at(board::scorePegX(position), y);
            // A position without a peg adds to neither count.
            blacks += peg && peg->fill == board::kBlack;
            whites += peg && peg->fill == board::kWhite;
        }
        line += QStringLiteral("; ") + counted(blacks, "nero", "neri") + QStringLiteral(", ") +
                counted(whites, "bianco", "bianchi");
    }
    return line;
}

} // namespace

QString describeRow(const rt::PictureBox& board, int row, bool checked)
{
    return rowLine(Shown(board), row, checked);
}

bool keptColourAt(const rt::PictureBox& board, int row, int slot)
{
    // The peg outlives this temporary Shown, since it points to the board's circle and not into
    // the map.
    const auto* peg = Shown(board).at(board::guessPegX(rt::Int16(slot)), board::rowY(rt::Int16(row)));
    return peg && peg->style != rt::FillStyle::Solid;
}

QString countRows(int checked)
{
    if (checked == 0)
        return QStringLiteral("Nessuna prova verificata");
    return checked == 1 ? QStringLiteral("1 prova verificata") : QStringLiteral("%1 prove verificate").arg(checked);
}

} // namespace window
