/*
 * Keeps a row-by-row record of the pegs as the board reports them and turns it into Italian text
 * on demand. Each circle's centre is converted back to a row and a slot or score position, with
 * the radius telling guess pegs from score pegs. A later circle at the same place replaces the
 * earlier entry. The board gets the text through the provider set in the constructor, so it
 * reflects the record at that moment.
 */
#include "window/boardrecord.h"

#include "window/boardgeometry.h"

#include <cmath>

namespace window {

namespace {

QString nameOf(const QColor& colour)
{
    if (colour == board::kRed)
        return colourName(1);
    if (colour == board::kGreen)
        return colourName(2);
    if (colour == board::kBlue)
        return colourName(3);
    if (colour == board::kYellow)
        return colourName(4);
    return QStringLiteral("?");
}

// Where a centre lies on a grid that starts at first and steps by step:
// 1 for the first place.
int place(double value, int first, int step) { return int(std::lround((value - first) / step)) + 1; }

} // namespace

QString colourName(int colourNumber)
{
    switch (colourNumber) {
    case 1:
        return QStringLiteral("rosso");
    case 2:
        return QStringLiteral("verde");
    case 3:
        return QStringLiteral("blu");
    case 4:
        return QStringLiteral("giallo");
    // Covers 0 and any number outside 1 to 4.
    default:
        return QStringLiteral("vuota");
    }
}

BoardRecord::BoardRecord(rt::PictureBox* board) : QObject(board)
{
    connect(board, &rt::PictureBox::circleDrawn, this, &BoardRecord::record);
    // The lambda captures this, so the record must live as long as the board may call it. Being
    // the board's child ties the two lifetimes together.
    board->setDescriptionProvider([this] { return describe(); });
}

void BoardRecord::record(QPointF centre, float radius, const QColor& fill, rt::FillStyle style)
{
    // The step is the distance between two neighbouring rows, so the geometry stays defined in one
    // place. With rows 600 apart from 340, y = 940 gives (940 - 340) / 600 + 1 = row 2; rounding
    // absorbs small offsets.
    const int row = place(centre.y(), board::rowY(1), board::rowY(2) - board::rowY(1));
    if (row < 1)
        return;
    // Creates the row, with empty slots and no scores, the first time a circle falls on it.
    Row& r = m_rows[row];
    // The radius is compared exactly, so pegs must be drawn with the board's own constants. Other
    // sizes leave the slots and scores alone.
    if (radius == board::kGuessPegRadius) {
        const int slot = place(centre.x(), board::guessPegX(1), board::guessPegX(2) - board::guessPegX(1));
        if (slot >= 1 && slot <= 5) {
            r.slots[slot - 1] = nameOf(fill);
            r.carried[slot - 1] = style != rt::FillStyle::Solid;
        }
    } else if (radius == board::kScorePegRadius) {
        const int position = place(centre.x(), board::scorePegX(1), board::scorePegX(2) - board::scorePegX(1));
        // Any fill but black is stored as white. Positions start at 3625 and are 225 apart, so x =
        // 3850 is position 2.
        if (position >= 1 && position <= 5)
            r.scores[position - 1] = fill == board::kBlack ? 1 : 2;
    }
}

void BoardRecord::markChecked()
{
    // The map is ordered by row number, so its last entry is the lowest row on the board. With no
    // rows there is nothing to mark.
    if (!m_rows.empty())
        m_rows.rbegin()->second.checked = true;
}

QString BoardRecord::describe() const
{
    QStringList lines;
    for (const auto& [number, row] : m_rows) {
        QStringList slots;
        for (int s = 0; s < 5; ++s) {
            QString name = row.slots[s].isEmpty() ? QStringLiteral("-") : row.slots[s];
            if (row.carried[s])
                name += QStringLiteral(" (riportato)");
            slots << name;
        }
        QString line = QStringLiteral("Prova %1: %2").arg(number).arg(slots.join(QStringLiteral(", ")));
        const int blacks = int(std::count(std::begin(row.scores), std::end(row.scores), 1));
        const int whites = int(std::count(std::begin(row.scores), std::end(row.scores), 2));
        // A checked guess that earned no pegs still reads "0 neri, 0 bianchi"; an unchecked row
        // gets a score only once a score peg is drawn.
        if (row.checked || blacks + whites > 0)
            line += QStringLiteral("; %1 %2, %3 %4")
                        .arg(blacks)
                        .arg(blacks == 1 ? QStringLiteral("nero") : QStringLiteral("neri"))
                        .arg(whites)
                        .arg(whites == 1 ? QStringLiteral("bianco") : QStringLiteral("bianchi"));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace window
