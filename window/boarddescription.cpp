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
    if (!peg)
        return QStringLiteral("-");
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
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

QString describeBoard(const rt::PictureBox& board, int currentRow)
{
    // The last circle drawn at each place is the one that shows there.
    std::map<std::pair<float, float>, const rt::PictureBox::Circle*> shown;
    for (const rt::PictureBox::Circle& circle : board.kept())
        shown[{circle.x, circle.y}] = &circle;
    auto at = [&](rt::Int16 x, rt::Int16 y) -> const rt::PictureBox::Circle* {
        const auto it = shown.find({float(x), float(y)});
        return it == shown.end() ? nullptr : it->second;
    };

    QStringList lines;
    for (rt::Int16 row = 1; row <= currentRow; ++row) {
        const rt::Int16 y = board::rowY(row);
        QStringList slots;
        bool drawn = false;
        for (rt::Int16 slot = 1; slot <= 5; ++slot) {
            const auto* peg = at(board::guessPegX(slot), y);
            drawn = drawn || peg;
            slots << guessName(peg);
        }
        if (!drawn)
            continue;
        QString line = QStringLiteral("Prova %1: %2").arg(row).arg(slots.join(QStringLiteral(", ")));
        if (row < currentRow) {
            int blacks = 0, whites = 0;
            for (rt::Int16 position = 1; position <= 5; ++position) {
                const auto* peg = at(board::scorePegX(position), y);
                blacks += peg && peg->fill == board::kBlack;
                whites += peg && peg->fill == board::kWhite;
            }
            line += QStringLiteral("; ") + counted(blacks, "nero", "neri") + QStringLiteral(", ") +
                    counted(whites, "bianco", "bianchi");
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace window
