#pragma once

#include "runtime/picturebox.h"

#include <QObject>
#include <QString>

#include <map>

namespace window {

// Italian name of a colour number: "vuota" for 0, then "rosso", "verde",
// "blu", "giallo".
QString colourName(int colourNumber);

// Keeps track of what the history board shows, row by row, from the pegs
// drawn on it, for assistive tools: one line per row with the guess and its
// score, e.g. "Prova 2: rosso, verde, blu, blu, giallo; 2 neri, 1 bianco".
class BoardRecord : public QObject
{
    Q_OBJECT
public:
    explicit BoardRecord(rt::PictureBox* board);

    QString describe() const;

    // The guess on the last row drawn so far is being checked: from now on
    // its line gives a score, none included.
    void markChecked();

private:
    struct Row
    {
        QString slots[5];
        bool carried[5] = {};
        int scores[5] = {}; // 0 none, 1 black, 2 white, by score position
        bool checked = false;
    };

    void record(QPointF centre, float radius, const QColor& fill, rt::FillStyle style);

    std::map<int, Row> m_rows;
};

} // namespace window
