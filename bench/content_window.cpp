// A second reference for the start benchmark: the least a Qt Widgets program
// does to show what the game's window shows before the player does anything.
// It decodes the same background picture and draws the same captions in the
// same fonts and sizes, where the game has them; it has no controls, no
// board and no game. What the game needs beyond this is the cost of its
// controls and its own machinery.
#include "artwork/artwork.h"
#include "runtime/fonts.h"
#include "runtime/units.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

struct Caption
{
    const char* text;
    const char* family;
    double points;
    bool bold;
    QRect twips;
};

// The captions and text of the window at start, with their boxes in twips.
const Caption kCaptions[] = {
    {"Mantieni colori precedenti", "MS Sans Serif", 8.25, false, {480, 3240, 3735, 255}},
    {"VERIFICA", "MS Sans Serif", 13.8, false, {720, 3840, 2655, 615}},
    {"EXIT", "MS Sans Serif", 18, false, {1320, 4800, 1575, 495}},
    {"CHEAT", "Times New Roman", 12, true, {2400, 5760, 1455, 372}},
};

class ContentWindow : public QWidget
{
public:
    ContentWindow() : m_picture(QPixmap(artwork::backgroundPath())) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
        for (const Caption& c : kCaptions) {
            painter.setFont(rt::fontInPoints(QString::fromLatin1(c.family), c.points, c.bold));
            painter.drawText(rt::pixelRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()),
                             Qt::AlignCenter, QString::fromLatin1(c.text));
        }
    }

private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    rt::registerFontSubstitutes();
    ContentWindow window;
    window.setWindowTitle(QStringLiteral("content"));
    window.resize(792, 541);
    window.show();
    return QApplication::exec();
}
