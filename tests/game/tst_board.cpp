// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/units.h"
#include "support/gamefixture.h"

#include <QBackingStore>
#include <QDir>
#include <QPaintEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>

using board::rowY;

namespace {

const QColor kSilver(192, 192, 192);

bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Collects the rectangles the board repaints.
struct PaintSpy : QObject
{
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Where a point of the board, in twips, is in the window.
QPoint inWindow(window::Form1Window& w, double x, double y)
{
    return w.PicPrecedente->mapTo(&w, w.PicPrecedente->insideRect().topLeft()) + QPoint(rt::pixels(x), rt::pixels(y));
}

// The colour a point of the window, in logical pixels, shows on the screen.
QColor onScreen(window::Form1Window& w, QPoint at)
{
    const QImage shot = w.grab().toImage();
    return shot.pixelColor((QPointF(at) * shot.devicePixelRatio()).toPoint());
}

// What the window shows on the screen once the paints due have run: the
// pixels of its backing store, in device pixels. Only what was painted into
// it since it was made shows there.
QImage shownOnScreen(QWidget& window)
{
    QApplication::processEvents();
    // What the toolkit would paint at its next update request, now.
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(&window, &request);
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (!store)
        return QImage();
    return store->copy().convertToFormat(QImage::Format_RGB32);
}

// The window painted afresh, all of it at once.
QImage paintedWhole(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// How far two pictures of one size are apart within a rectangle: the
// largest difference of a channel, and where and how many pixels differ by
// more than the tolerance.
struct Apart
{
    int most = 0;
    int count = 0;
    QRect where;
};
Apart apart(const QImage& a, const QImage& b, const QRect& within, int tolerance)
{
    Apart r;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            r.most = std::max(r.most, d);
            if (d > tolerance) {
                ++r.count;
                r.where |= QRect(x, y, 1, 1);
            }
        }
    return r;
}

// A rectangle, for a message.
QString describe(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Two wrong guesses for code 12333 that score nothing, to move down the board.
const QString kCode = QStringLiteral("12333");
const QString kMiss = QStringLiteral("44444");

// Turns the mouse wheel over the board; 120 is one notch, away from the
// player (up) when positive.
void turnWheel(window::Form1Window& w, int angle, bool inverted = false)
{
    const QPointF at(100, 200);
    QWheelEvent wheel(at, w.PicPrecedente->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, inverted);
    QApplication::sendEvent(w.PicPrecedente, &wheel);
}

// Clicks the scroll bar's up or down arrow.
void clickArrow(QScrollBar* bar, bool up)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void solidGuessPeg();
    void scorePegs();
    void hatchedPegsAndSolidOverThem();
    void growth_data();
    void growth();
    void earlyRowsComeBackWhenScrolledUp();
    void pegsDrawnOutOfSightAreKept();
    void belowTheBackgroundIsSilver();
    void drawingRepaintsOnlyThePeg();
    void keptOnlyWithAutoRedraw();
    void repaintingASlotKeepsOneCircle();
    void screenShowsTheKeptImage();
    void boardPicture();
    void wheelScrollsAsTheArrowsDo_data();
    void wheelScrollsAsTheArrowsDo();
    void wheelDoesNothingOnADisabledBar();
};

void TestBoard::solidGuessPeg()
{
    GameFixture g(kCode);
    g.start();
    const QColor outsideBefore = g.board(390 + 300, 340);
    g.drop(1, 1);

    QCOMPARE(g.board(390, 340), drawn::kRed);
    QCOMPARE(g.board(390 + 200, 340), drawn::kRed);
    // The outline: the darkest pixel across the edge is black or nearly so.
    int darkest = 255;
    for (int dx = 250; dx <= 290; dx += 4)
        darkest = std::min(darkest, qGray(g.board(390 + dx, 340).rgb()));
    QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
    // Just outside, the background as it was.
    QCOMPARE(g.board(390 + 300, 340), outsideBefore);
}

void TestBoard::scorePegs()
{
    // Two blacks and a white on row 3.
    GameFixture g(kCode);
    g.start();
    const QColor fourthBefore = g.board(board::scorePegX(4), rowY(3));
    const QColor row1Before = g.board(board::scorePegX(1), rowY(1));
    g.play(kMiss);
    g.play(kMiss);
    g.play(QStringLiteral("12144"));
    QCOMPARE(g.form.Neri, rt::Int16(2));
    QCOMPARE(g.form.Bianchi, rt::Variant(rt::Int16(1)));

    QCOMPARE(QPoint(board::scorePegX(1), rowY(3)), QPoint(3625, 1540));
    QCOMPARE(g.board(3625, 1540), drawn::kBlack);
    QCOMPARE(g.board(3850, 1540), drawn::kBlack);
    QCOMPARE(g.board(4075, 1540), drawn::kWhite);
    QCOMPARE(g.board(4075 + 60, 1540), drawn::kWhite);
    QCOMPARE(g.board(4300, 1540), fourthBefore);
    // A score of nothing draws nothing.
    QCOMPARE(g.board(board::scorePegX(1), rowY(1)), row1Before);
}

void TestBoard::hatchedPegsAndSolidOverThem()
{
    GameFixture g(QStringLiteral("21133"));
    g.start();
    g.w().ChkMantieni->setValue(1);
    g.play(QStringLiteral("31412"));
    QCOMPARE(g.form.Tentativo, rt::Int16(2));

    const QColor colours[] = {drawn::kBlue, drawn::kRed, drawn::kYellow, drawn::kRed, drawn::kGreen};
    for (rt::Int16 slot = 1; slot <= 5; ++slot) {
        // Inside the disc both the fill colour and the board appear.
        int fill = 0, other = 0;
        for (int dy = -180; dy <= 180; dy += 12) {
            for (int dx = -180; dx <= 180; dx += 12) {
                const QColor c = g.board(board::guessPegX(slot) + dx, rowY(2) + dy);
                (c == colours[slot - 1] ? fill : other)++;
            }
        }
        QVERIFY2(fill > 40 && other > 40, qPrintable(QString("slot %1: %2 %3").arg(slot).arg(fill).arg(other)));
    }

    // A solid green drop on slot 3 covers the yellow hatch, everywhere inside
    // the outline and its antialiased edge.
    g.drop(2, 3);
    for (int dy = -180; dy <= 180; dy += 12)
        for (int dx = -180; dx <= 180; dx += 12)
            if (dx * dx + dy * dy <= 200 * 200)
                QCOMPARE(g.board(board::guessPegX(3) + dx, rowY(2) + dy), drawn::kGreen);
}

void TestBoard::growth_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("max");

    QTest::newRow("10") << 10 << 6500.0f << 0;
    QTest::newRow("11") << 11 << 7100.0f << 600;
    QTest::newRow("12") << 12 << 7700.0f << 1200;
    QTest::newRow("26") << 26 << 16100.0f << 9600;
}

void TestBoard::growth()
{
    QFETCH(int, row);
    QFETCH(float, height);
    QFETCH(int, max);

    GameFixture g(kCode);
    g.start();
    for (int r = 1; r < row; ++r)
        g.play(kMiss);
    QCOMPARE(int(g.form.Tentativo), row);
    auto& w = g.w();
    QCOMPARE(w.PicPrecedente->height(), height);
    QCOMPARE(int(w.VScroll1->max()), max);
    QCOMPARE(int(w.VScroll1->value()), max);
    QCOMPARE(w.PicPrecedente->top(), float(-max));
    QCOMPARE(w.PicPrecedente->y(), rt::pixels(-max));
    // From row 10 on the current row stays at the same place in the window.
    QCOMPARE(rowY(static_cast<rt::Int16>(row)) + w.PicPrecedente->top(), 5740.0f);
}

void TestBoard::earlyRowsComeBackWhenScrolledUp()
{
    GameFixture g(kCode);
    g.start();
    g.play(QStringLiteral("12111")); // row 1: red, green and three reds
    for (int r = 2; r <= 11; ++r)
        g.play(kMiss);
    auto& w = g.w();
    QCOMPARE(g.form.Tentativo, rt::Int16(12));
    QCOMPARE(g.board(board::guessPegX(2), rowY(1)), drawn::kGreen);

    // Row 1 is scrolled out of the window...
    QVERIFY(inWindow(w, board::guessPegX(2), rowY(1)).y() < 0);
    // ...until the bar goes back to the top.
    w.VScroll1->setValue(0);
    QCOMPARE(w.PicPrecedente->top(), 0.0f);
    QCOMPARE(onScreen(w, inWindow(w, board::guessPegX(2), rowY(1))), drawn::kGreen);
}

void TestBoard::pegsDrawnOutOfSightAreKept()
{
    GameFixture g(kCode);
    g.start();
    for (int r = 1; r <= 11; ++r)
        g.play(kMiss);
    auto& w = g.w();
    QCOMPARE(g.form.Tentativo, rt::Int16(12));
    w.VScroll1->setValue(0);

    g.play(QStringLiteral("12144")); // row 12, out of sight: two blacks, a white
    QCOMPARE(int(w.VScroll1->max()), 1800);
    QCOMPARE(int(w.VScroll1->value()), 1800);
    QCOMPARE(w.PicPrecedente->top(), -1800.0f);
    QCOMPARE(g.board(board::scorePegX(1), rowY(12)), drawn::kBlack);
    QCOMPARE(g.board(board::scorePegX(3), rowY(12)), drawn::kWhite);
    QCOMPARE(onScreen(w, inWindow(w, board::scorePegX(3), rowY(12))), drawn::kWhite);
}

void TestBoard::belowTheBackgroundIsSilver()
{
    GameFixture g(kCode);
    g.start();
    for (int r = 1; r <= 12; ++r)
        g.play(kMiss);
    // The background image is 546 pixels, 6552 twips, tall.
    QVERIFY(!near(g.board(2000, 6540), kSilver, 2));
    for (double y : {6560.0, 7000.0, 7600.0})
        QCOMPARE(g.board(2000, y), kSilver);
    // Pegs on the grown part still draw.
    g.drop(4, 5);
    QCOMPARE(g.board(board::guessPegX(5), rowY(13)), drawn::kYellow);
}

void TestBoard::drawingRepaintsOnlyThePeg()
{
    GameFixture g(kCode);
    g.start();
    auto* pic = g.w().PicPrecedente;
    QApplication::processEvents();
    const QImage before = pic->keptImage();
    PaintSpy spy;
    pic->installEventFilter(&spy);
    g.drop(3, 2);
    QApplication::processEvents();
    const QString painted = describe(spy.painted.boundingRect());
    // At most the peg, 45 pixels across, with its outline and a pixel to spare.
    const QRect peg = QRect(0, 0, 52, 52).translated(pic->insideRect().topLeft() - QPoint(26, 26) +
                                                     QPoint(rt::pixels(board::guessPegX(2)), rt::pixels(rowY(1))));
    QVERIFY2(peg.contains(spy.painted.boundingRect()), qPrintable(painted));
    // At least every pixel the drop changed: the peg's whole disc, outline
    // and antialiased edge. The changed pixels are device pixels of the
    // inside; each is a part of a logical pixel of the box, or of two.
    const QImage after = pic->keptImage();
    QCOMPARE(after.size(), before.size());
    const qreal ratio = after.devicePixelRatio();
    QRegion changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed += QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
    changed.translate(pic->insideRect().topLeft());
    // The disc and its outline reach 23 pixels from the centre each way.
    QVERIFY2(changed.boundingRect().width() >= 46 && changed.boundingRect().height() >= 46,
             qPrintable(describe(changed.boundingRect())));
    const QRegion missed = changed - spy.painted;
    QVERIFY2(missed.isEmpty(), qPrintable(QString("repainted %1, but the drop changed pixels outside it, within %2")
                                              .arg(painted, describe(missed.boundingRect()))));
}

void TestBoard::keptOnlyWithAutoRedraw()
{
    QWidget parent;
    rt::PictureBox box(&parent);
    box.setGeometryInTwips(0, 0, 2400, 2400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    box.setFillColor(Qt::blue);
    box.setFillStyle(rt::FillStyle::Solid);
    box.circle(600, 600, 300);
    QVERIFY(!box.keptPixel(600, 600).isValid());

    box.setAutoRedraw(true);
    QCOMPARE(box.keptPixel(600, 600), kSilver);
    // A disc, then growth: the disc stays, and growth draws nothing.
    box.circle(1200, 768, 300);
    box.setHeight(4800);
    QCOMPARE(box.kept().size(), std::size_t(1));
    QCOMPARE(box.keptPixel(1200, 768 - 250), QColor(Qt::blue));
    QCOMPARE(box.keptPixel(1200, 768 + 250), QColor(Qt::blue));
    QCOMPARE(box.keptPixel(1200, 4000), kSilver);
    // Fill style 1 leaves the inside as it was.
    box.setFillStyle(rt::FillStyle::Transparent);
    box.setFillColor(Qt::red);
    box.circle(1200, 768, 200);
    QCOMPARE(box.keptPixel(1200, 768), QColor(Qt::blue));
}

void TestBoard::repaintingASlotKeepsOneCircle()
{
    // What the board keeps does not grow with drops on a slot already
    // painted: a solid peg covers the earlier one at its place whole. A
    // hatched peg that a drop covers goes too; score pegs stay.
    GameFixture g(kCode);
    g.start();
    const auto& kept = g.w().PicPrecedente->kept();
    g.w().ChkMantieni->setValue(1);
    g.play(QStringLiteral("12144"));
    QCOMPARE(kept.size(), std::size_t(5 + 3 + 5)); // guess, score, kept colours hatched
    for (int n = 0; n < 200; ++n)
        g.drop(n % 4 + 1, n % 5 + 1);
    QCOMPARE(kept.size(), std::size_t(5 + 3 + 5));
    // The last drop, yellow on slot 5, shows, solid.
    QCOMPARE(g.board(board::guessPegX(5), rowY(2)), drawn::kYellow);
    QCOMPARE(g.board(board::guessPegX(5) + 100, rowY(2) + 100), drawn::kYellow);
}

void TestBoard::screenShowsTheKeptImage()
{
    // The box as it paints and what it keeps, rendered, look alike: at the
    // start, when the board is untouched paper, and once it has grown, with
    // the silver below the paper. What the screen shows is the same: after
    // the box painted what a drawing changed, after it painted what another
    // widget had covered, and after it moved, each time only a part of it.
    GameFixture g(kCode);
    g.start();
    auto& w = g.w();
    rt::PictureBox* pic = w.PicPrecedente;
    auto compareKept = [pic] {
        const QImage kept = pic->keptImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = pic->grab(pic->insideRect()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), kept.size());
        QCOMPARE(shown, kept);
    };
    // The screen and the window painted whole, compared on the board's
    // inside, in device pixels. A partial paint need not give the very
    // pixels of a whole one: a figure drawn at another place in the window,
    // once the board has moved, may round its antialiased edge a level
    // apart; and at a density that is not a whole number the background
    // picture, scaled, is sampled from where each paint starts. What a paint
    // leaves out, or leaves over, is far more than that.
    auto compareScreen = [&w, pic](const char* after) {
        const QImage screen = shownOnScreen(w);
        const QImage whole = paintedWhole(w);
        QCOMPARE(screen.size(), whole.size());
        const qreal ratio = whole.devicePixelRatio();
        const int tolerance = ratio == std::floor(ratio) ? 1 : 40;
        const QRectF inside(QPointF(pic->mapTo(&w, pic->insideRect().topLeft())) * ratio,
                            QSizeF(pic->insideRect().size()) * ratio);
        const QRect board = QRect(QPoint(int(std::ceil(inside.left())), int(std::ceil(inside.top()))),
                                  QPoint(int(std::floor(inside.right())) - 1, int(std::floor(inside.bottom())) - 1))
                                .intersected(whole.rect());
        const Apart a = apart(screen, whole, board, tolerance);
        QVERIFY2(a.count == 0, qPrintable(QString("after %1: %2 pixels of the board differ by more than %3, up to %4, "
                                                  "within %5")
                                              .arg(after)
                                              .arg(a.count)
                                              .arg(tolerance)
                                              .arg(a.most)
                                              .arg(describe(a.where))));
    };
    // A widget over part of the board, its edges across pegs, in a colour
    // the board never shows; once it is hidden the board paints what it
    // covered, and that alone.
    auto coverAndUncover = [&](const QRect& covered) {
        QWidget cover(&w);
        cover.setAutoFillBackground(true);
        QPalette palette = cover.palette();
        palette.setColor(QPalette::Window, QColor(255, 0, 255));
        cover.setPalette(palette);
        cover.setGeometry(covered);
        cover.show();
        cover.raise();
        const QImage covering = shownOnScreen(w);
        const QPoint inside = QPointF(covered.center() * covering.devicePixelRatio()).toPoint();
        QCOMPARE(covering.pixelColor(inside), QColor(255, 0, 255));
        PaintSpy spy;
        pic->installEventFilter(&spy);
        cover.hide();
        QApplication::processEvents();
        pic->removeEventFilter(&spy);
        // A part of the box, not all of it.
        QVERIFY(!spy.painted.isEmpty());
        QVERIFY2(!(QRegion(pic->rect()) - spy.painted).isEmpty(), qPrintable(describe(spy.painted.boundingRect())));
    };

    compareKept();
    compareScreen("the start");
    QVERIFY(near(g.board(2400, 5000), QColor(191, 193, 227), 40));
    g.play(QStringLiteral("12144"));
    g.drop(1, 1);
    g.drop(4, 3);
    compareScreen("drops");
    // Across the guess pegs of rows 1 and 2, and the score of row 1.
    const QPoint row1 = inWindow(w, board::guessPegX(1), rowY(1));
    coverAndUncover(QRect(row1 + QPoint(-7, -11), QSize(290, 57)));
    compareScreen("uncovering part of the board");
    compareKept();

    for (int row = 2; row <= 11; ++row)
        g.play(kMiss);
    QCOMPARE(g.form.Tentativo, rt::Int16(12));
    compareScreen("growing and scrolling");
    compareKept();
    w.VScroll1->setValue(300);
    compareScreen("scrolling back a little");
    coverAndUncover(QRect(inWindow(w, board::guessPegX(2), rowY(11)) + QPoint(13, -30), QSize(150, 40)));
    compareScreen("uncovering part of the grown board");
    QCOMPARE(g.board(2400, 7500), kSilver);
    QCOMPARE(g.board(board::guessPegX(1), rowY(11)), drawn::kYellow);
}

void TestBoard::boardPicture()
{
    // A game in progress: scored rows, kept colours hatched on the current
    // row and a solid peg over one of them. The board shows exactly its kept
    // image, which is also written out for people to look at.
    GameFixture g(QStringLiteral("21133"));
    g.start();
    g.play(QStringLiteral("12144"));
    g.play(QStringLiteral("44444"));
    g.w().ChkMantieni->setValue(1);
    g.play(QStringLiteral("31412"));
    g.drop(2, 3);
    rt::PictureBox* pic = g.w().PicPrecedente;
    const QImage kept = pic->keptImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pic->grab(pic->insideRect()).toImage().convertToFormat(QImage::Format_RGB32), kept);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("board.png"));
    QVERIFY(kept.save(path));
    qInfo("board picture: %s", qPrintable(path));
}

void TestBoard::wheelScrollsAsTheArrowsDo_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("turns");    // the wheel's angle, one event each
    QTest::addColumn<QList<int>>("values");   // the bar's value after each
    const int up = 120, down = -120;

    QTest::newRow("row 9: nothing to scroll") << 9 << QList<int>{up, down} << QList<int>{0, 0};
    QTest::newRow("row 11: up to the top and past it")
        << 11 << QList<int>{up, 5 * up, up, down} << QList<int>{500, 0, 0, 100};
    QTest::newRow("row 11: down at the bottom") << 11 << QList<int>{down, up} << QList<int>{600, 500};
    QTest::newRow("row 25: two notches at once") << 25 << QList<int>{2 * up} << QList<int>{8800};
    QTest::newRow("row 25: half notches add up") << 25 << QList<int>{up / 2, up / 2, up / 2} << QList<int>{9000, 8900, 8900};
    QTest::newRow("row 25: a turn back starts afresh") << 25 << QList<int>{up / 2, down / 2, down / 2} << QList<int>{9000, 9000, 9000};
    QTest::newRow("row 25: an inverted wheel") << 25 << QList<int>{-up} << QList<int>{8900};
}

void TestBoard::wheelScrollsAsTheArrowsDo()
{
    QFETCH(int, row);
    QFETCH(QList<int>, turns);
    QFETCH(QList<int>, values);

    GameFixture g(kCode);
    g.start();
    for (int r = 1; r < row; ++r)
        g.play(kMiss);
    auto& w = g.w();
    const bool inverted = QByteArray(QTest::currentDataTag()).contains("inverted");
    for (int i = 0; i < turns.size(); ++i) {
        turnWheel(w, turns[i], inverted);
        QCOMPARE(int(w.VScroll1->value()), values[i]);
        // The bar's change event moved the board.
        QCOMPARE(w.PicPrecedente->top(), float(-values[i]));
        QCOMPARE(w.PicPrecedente->y(), rt::pixels(-values[i]));
    }
    // A notch is what an arrow of the bar does.
    if (w.VScroll1->maximum() > 0) {
        w.VScroll1->setValue(300);
        clickArrow(w.VScroll1, true);
        const rt::Int16 byArrow = w.VScroll1->value();
        w.VScroll1->setValue(300);
        turnWheel(w, 120);
        QCOMPARE(w.VScroll1->value(), byArrow);
        clickArrow(w.VScroll1, false);
        const rt::Int16 backByArrow = w.VScroll1->value();
        w.VScroll1->setValue(byArrow);
        turnWheel(w, -120);
        QCOMPARE(w.VScroll1->value(), backByArrow);
    }
}

void TestBoard::wheelDoesNothingOnADisabledBar()
{
    GameFixture g(kCode);
    g.start();
    for (int r = 1; r < 12; ++r)
        g.play(kMiss);
    auto& w = g.w();
    w.VScroll1->setEnabled(false);
    turnWheel(w, 120);
    QCOMPARE(int(w.VScroll1->value()), 1200);
    QCOMPARE(w.PicPrecedente->top(), -1200.0f);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
