// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A second reference for the start benchmark: the least a Qt Widgets program
// does to show what the game's window shows before the player does anything.
// It decodes the same background picture and draws the same captions in the
// same fonts and sizes, where the game has them; it has no controls, no
// board and no game. What the game needs beyond this is the cost of its
// controls and its own machinery.
#include "artwork/artwork.h"
#include "runtime/units.h"
#include "toolkit/startfonts.h"
#include "window/description.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

namespace description = window::description;

class ContentWindow : public QWidget
{
public:
    ContentWindow() : m_picture(QPixmap(artwork::backgroundPath())) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
        for (const description::Captioned& c : description::kCaptions) {
            painter.setFont(c.font.font());
            painter.drawText(c.place.pixels(), Qt::AlignCenter, QString::fromUtf8(c.caption));
        }
    }

private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    toolkit::registerFontSubstitutes();
    ContentWindow window;
    window.setWindowTitle(QStringLiteral("content"));
    window.resize(rt::pixels(description::kClientWidth), rt::pixels(description::kClientHeight));
    window.show();
    return QApplication::exec();
}
