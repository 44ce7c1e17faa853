// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures as the window gets them: loaded through the resource paths of
// artwork.h, checked for size, palette, transparency and the colours that tell
// the slots, tiles and pointers apart.

#include "artwork/artwork.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// Data-driven checks read the pictures pixel by pixel: a _data slot fills a table, and the test of
// the same name fetches one row of it per run. Pixels are compared through load(), which brings
// each picture to 32-bit ARGB, so a colour matches only if its alpha matches too. The tests share
// no state and load their pictures anew, so they can run alone or in any order. The small pointers
// are read from the artwork folder on disk, which therefore has to exist where the tests run.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kDarkGreen = 0xFF008000;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The 16 colours of the VGA palette.
const QSet<QRgb> &vgaPalette()
{
    // Built on the first call and kept. The entries carry alpha 255, so a lookup fails for a pixel
    // that is not fully opaque, whatever its colour.
    static const QSet<QRgb> palette = {
        kBlack,     kMaroon,    kDarkGreen, 0xFF808000, kNavy,      0xFF800080, 0xFF008080, kSilver,
        0xFF808080, kRed,       kGreen,     kYellow,    kBlue,      0xFFFF00FF, 0xFF00FFFF, kWhite,
    };
    return palette;
}

// A drag pointer in either of its sizes: the program builds in the 32-pixel
// one; the 16-pixel one stays in the artwork folder.
QString pointerFile(int n, int size)
{
    if (size == 32)
        return artwork::pointerPath(n);
    // The folder is a string literal set by the build and joined at compile time; n = 2 and size =
    // 16 end the path in /pencil2-16.xpm.
    return QStringLiteral(CROMIVO_ARTWORK_DIR "/pencil%1-%2.xpm").arg(n).arg(size);
}

QImage load(const QString &path)
{
    // A picture that cannot be read comes back null, so that callers can fail on isNull() with a
    // clear message instead of comparing pixels.
    QImage image(path);
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The mask drops the alpha byte and the padding keeps six digits, so 0xFF000080 prints as #000080.
QString rgbName(QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// Compares all four bytes, so a transparent pixel never counts as one of the opaque constants,
// even with the same red, green and blue. A null image has no pixels and gives false.
bool contains(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// A picture of one variant reduced to its shape: per pixel, whether it is
// transparent, outline black or something else.
QByteArray shapeOf(const QImage &image)
{
    QByteArray shape;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Transparency is tested first, so the colour bits hidden under a transparent pixel
            // cannot make two shapes differ.
            shape.append(qAlpha(p) == 0 ? '.' : p == kBlack ? 'K' : '#');
        }
    return shape;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared and calls a slot named with the
// suffix _data first to fill the table. The two names of a pair must stay in step, or the test
// finds no rows to fetch.
class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picture_data();
    void picture();
    void colours_data();
    void colours();
    void variantsShareOneDrawing_data();
    void variantsShareOneDrawing();
    void slotCarFillsTheTopRowsOnly_data();
    void slotCarFillsTheTopRowsOnly();
    void hotSpotIsThePencilTip_data();
    void hotSpotIsThePencilTip();
    void backgroundIsEvenPalePaper();
};

void TestArtwork::picture_data()
{
    // The columns have to exist before the first row, and the values streamed into a row follow
    // their order and types exactly.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("icon");

    QTest::newRow("background") << artwork::backgroundPath() << QSize(799, 546) << false;
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("slot %d", n) << artwork::slotPath(n) << QSize(32, 32) << true;
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("tile %d", n) << artwork::tilePath(n) << QSize(32, 32) << true;
    for (int n = 1; n <= 4; ++n)
        for (int size : {32, 16})
            QTest::addRow("pencil %d-%d", n, size) << pointerFile(n, size) << QSize(size, size) << true;
    for (int size : {32, 16})
        QTest::addRow("shuttle %d", size) << artwork::windowIconPath(size) << QSize(size, size) << true;
}

// Size, palette and transparency of every picture.
void TestArtwork::picture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, icon);

    const QImage image = load(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    if (!icon) {
        // Reads the file again rather than asking the loaded image: load() converts to a format
        // with an alpha channel, so there the answer would be true for any picture.
        QVERIFY(!QImage(path).hasAlphaChannel());
        return;
    }
    QVERIFY(QImage(path).hasAlphaChannel());

    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) {
                ++transparent;
                // The palette holds opaque colours only; a transparent pixel must leave the loop
                // here or it would fail the lookup below.
                continue;
            }
            // A failed check returns from the test function, so the first bad pixel is the one
            // reported for this row.
            QVERIFY2(qAlpha(p) == 255, qPrintable(QStringLiteral("half-transparent pixel at %1,%2").arg(x).arg(y)));
            QVERIFY2(vgaPalette().contains(p),
                     qPrintable(QStringLiteral("%1 at %2,%3 is not a VGA colour").arg(rgbName(p)).arg(x).arg(y)));
            ++opaque;
        }
    QVERIFY(transparent > 0);
    // A drawing, not a dot: at least a quarter of the icon is painted.
    QVERIFY2(opaque * 4 >= size.width() * size.height(), qPrintable(QString::number(opaque)));
}

void TestArtwork::colours_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QRgb>>("present");
    QTest::addColumn<QList<QRgb>>("absent");

    // An empty list makes the loop over absent colours do nothing, for pictures that may also
    // contain other playing colours.
    const QList<QRgb> none;
    // The empty slot is grey: none of the playing colours may show in it.
    QTest::newRow("slot 0") << artwork::slotPath(0) << QList<QRgb>{kSilver}
                            << QList<QRgb>{kRed, kGreen, kBlue, kYellow};
    QTest::newRow("slot 1") << artwork::slotPath(1) << QList<QRgb>{kRed, kMaroon} << none;
    QTest::newRow("slot 2") << artwork::slotPath(2) << QList<QRgb>{kGreen, kDarkGreen} << none;
    QTest::newRow("slot 3") << artwork::slotPath(3) << QList<QRgb>{kBlue, kNavy} << none;
    QTest::newRow("slot 4") << artwork::slotPath(4) << QList<QRgb>{kYellow, kSilver} << none;

    QTest::newRow("tile 1") << artwork::tilePath(1) << QList<QRgb>{kRed} << QList<QRgb>{kGreen, kBlue, kYellow};
    // Bright green is required here beside dark green, so it cannot stand in the absent list as it
    // does for the other tiles.
    QTest::newRow("tile 2") << artwork::tilePath(2) << QList<QRgb>{kDarkGreen, kGreen}
                            << QList<QRgb>{kRed, kBlue, kYellow};
    QTest::newRow("tile 3") << artwork::tilePath(3) << QList<QRgb>{kBlue} << QList<QRgb>{kRed, kGreen, kYellow};
    QTest::newRow("tile 4") << artwork::tilePath(4) << QList<QRgb>{kYellow} << QList<QRgb>{kRed, kGreen, kBlue};

    // Ordered by pencil number from 1, hence the n - 1 below; white is added to each of the four
    // lists there.
    const QList<QList<QRgb>> pencil = {
        {kRed, kMaroon}, {kDarkGreen, kGreen}, {kBlue, kNavy}, {kYellow, kMaroon}};
    for (int n = 1; n <= 4; ++n)
        for (int size : {32, 16})
            QTest::addRow("pencil %d-%d", n, size)
                << pointerFile(n, size) << (pencil[n - 1] + QList<QRgb>{kWhite}) << none;

    for (int size : {32, 16})
        QTest::addRow("shuttle %d", size) << artwork::windowIconPath(size) << QList<QRgb>{kWhite, kMaroon, kBlue}
                                          << none;
}

// The colours that tell one icon from another.
void TestArtwork::colours()
{
    QFETCH(QString, path);
    QFETCH(QList<QRgb>, present);
    QFETCH(QList<QRgb>, absent);

    const QImage image = load(path);
    // Needed for the absent colours: an image without pixels contains none of them and would pass
    // that loop.
    QVERIFY(!image.isNull());
    for (QRgb c : present)
        QVERIFY2(contains(image, c), qPrintable(rgbName(c) + QStringLiteral(" missing")));
    for (QRgb c : absent)
        QVERIFY2(!contains(image, c), qPrintable(rgbName(c) + QStringLiteral(" present")));
}

void TestArtwork::variantsShareOneDrawing_data()
{
    QTest::addColumn<QStringList>("paths");

    // The two pencil sizes stay in separate rows because shapes of 1024 and 256 pixels could never
    // be equal.
    QStringList cars, tiles, pencils32, pencils16;
    for (int n = 0; n <= 4; ++n)
        cars << artwork::slotPath(n);
    for (int n = 1; n <= 4; ++n) {
        tiles << artwork::tilePath(n);
        pencils32 << pointerFile(n, 32);
        pencils16 << pointerFile(n, 16);
    }
    QTest::newRow("slots") << cars;
    QTest::newRow("tiles") << tiles;
    QTest::newRow("pencils 32") << pencils32;
    QTest::newRow("pencils 16") << pencils16;
}

// The variants of one picture differ only in colour: the same pixels are
// transparent and the same are outline black.
void TestArtwork::variantsShareOneDrawing()
{
    QFETCH(QStringList, paths);

    // Comparing each variant with the first is enough, since equality with one shape makes them
    // equal to one another. For the cars the first is slot 0, so the empty slot must have the
    // outline of the coloured ones.
    const QByteArray first = shapeOf(load(paths.first()));
    for (const QString &path : paths.mid(1))
        QVERIFY2(shapeOf(load(path)) == first, qPrintable(path + QStringLiteral(" differs from ") + paths.first()));
}

void TestArtwork::slotCarFillsTheTopRowsOnly_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("slot %d", n) << n;
}

// The car stands on row 18; the 13 rows beneath it are clear.
void TestArtwork::slotCarFillsTheTopRowsOnly()
{
    QFETCH(int, n);

    const QImage image = load(artwork::slotPath(n));
    QVERIFY(!image.isNull());
    // Counts full opacity only; a half-transparent pixel would pass as clear here, but picture()
    // rejects it.
    auto opaqueIn = [&](int y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        return count;
    };
    QVERIFY2(opaqueIn(0) > 0, "the roof does not reach row 0");
    QVERIFY2(opaqueIn(18) > 0, "the wheels do not reach row 18");
    // Rows 19 to 31 must be empty across the whole width; one painted pixel fails the row and is
    // reported by its number.
    for (int y = 19; y < 32; ++y)
        QVERIFY2(opaqueIn(y) == 0, qPrintable(QStringLiteral("row %1 is not clear").arg(y)));
}

void TestArtwork::hotSpotIsThePencilTip_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("size");
    for (int n = 1; n <= 4; ++n)
        for (int size : {32, 16})
            QTest::addRow("pencil %d-%d", n, size) << n << size;
}

// The hot spot is on the pencil, at its point: the painted pixel nearest the
// top-left corner, where the point lies.
void TestArtwork::hotSpotIsThePencilTip()
{
    QFETCH(int, n);
    QFETCH(int, size);

    const QImage image = load(pointerFile(n, size));
    QVERIFY(!image.isNull());
    const QPoint hot = artwork::pointerHotSpot();
    // The same hot spot serves both sizes unscaled, so it has to lie inside the 16-pixel picture
    // as well.
    QVERIFY(image.rect().contains(hot));

    bool onThePencil = false;
    // One painted pixel among the hot spot and its eight neighbours is enough. Neighbours beyond
    // the edge are skipped: a hot spot at 0,0 would leave four pixels to look at.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = hot + QPoint(dx, dy);
            if (image.rect().contains(p) && qAlpha(image.pixel(p)) == 255)
                onThePencil = true;
        }
    QVERIFY2(onThePencil, "the hot spot is on a transparent pixel");

    // Starts outside the picture: at size 32 its sum is 64, while the farthest pixel sums to 62,
    // so the first painted pixel replaces it. Nearness is x + y, and the strict comparison keeps
    // the earlier pixel on a tie: 3,1 wins over 1,3 because its row is scanned first.
    QPoint tip(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && x + y < tip.x() + tip.y())
                tip = QPoint(x, y);
    QVERIFY2(std::abs(tip.x() - hot.x()) <= 1 && std::abs(tip.y() - hot.y()) <= 1,
             qPrintable(QStringLiteral("tip at %1,%2, hot spot at %3,%4")
                            .arg(tip.x())
                            .arg(tip.y())
                            .arg(hot.x())
                            .arg(hot.y())));
}

// The paper: its colour on average, no pixel far from it, a visible relief
// and the same look all over (each quarter averages the paper's colour).
void TestArtwork::backgroundIsEvenPalePaper()
{
    const QImage image = load(artwork::backgroundPath());
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(799, 546));

    const double expected[3] = {191.0, 193.0, 227.0};
    double sum[3] = {0, 0, 0};
    double squares = 0.0;
    double quarter[4][3] = {};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            // Integer division picks the half: x = 399 gives 798 / 799 = 0 and x = 400 gives 1.
            // Quarters 0 and 1 are the upper left and right, 2 and 3 the lower ones.
            const int q = (y * 2 / image.height()) * 2 + x * 2 / image.width();
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(c[i] >= 163 && c[i] <= 251,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(rgbName(p)).arg(x).arg(y)));
                sum[i] += c[i];
                quarter[q][i] += c[i];
            }
            // The relief is measured on the red channel alone, so only its squares are summed.
            squares += double(c[0]) * c[0];
        }
    const double pixels = double(image.width()) * image.height();
    for (int i = 0; i < 3; ++i) {
        const double mean = sum[i] / pixels;
        QVERIFY2(std::abs(mean - expected[i]) <= 3.0, qPrintable(QStringLiteral("channel %1: %2").arg(i).arg(mean)));
        // The width is odd, so the left quarters have 400 columns and the right ones 399, yet both
        // are divided by a quarter of the pixels. At 227 this shifts an average by about 0.3, well
        // within the tolerance of 4.
        for (const auto &part : quarter)
            QVERIFY2(std::abs(part[i] / (pixels / 4) - expected[i]) <= 4.0,
                     qPrintable(QStringLiteral("a quarter averages %1 on channel %2").arg(part[i] / (pixels / 4)).arg(i)));
    }
    const double meanRed = sum[0] / pixels;
    // Standard deviation as the root of the mean square less the squared mean. Half the pixels at
    // 187 and half at 195 give 36497 - 36481 = 16, a spread of 4, which just passes; a flat sheet
    // gives about 0.
    const double spread = std::sqrt(squares / pixels - meanRed * meanRed);
    QVERIFY2(spread >= 4.0, qPrintable(QStringLiteral("no relief: spread %1").arg(spread)));
}

// Starts a QCoreApplication without a display, which is enough because the tests use QImage and no
// QPixmap. The moc file is included below since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
