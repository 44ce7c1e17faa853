// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/units.h"
#include "support/gamefixture.h"

// Run with QT_SCALE_FACTOR=2: the window is twice the size in device pixels
// and the board is drawn at that density, not scaled up.
class TestHighDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pegEdgeIsCrisp();
};

void TestHighDensity::pegEdgeIsCrisp()
{
    GameFixture g;
    g.start();
    auto& w = g.w();
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    g.drop(1, 1);
    QCOMPARE(w.PicPrecedente->keptImage().devicePixelRatio(), 2.0);

    const QImage shot = w.grab().toImage();
    QCOMPARE(shot.size(), QSize(1584, 1082));

    // Across the right edge of the red peg on row 1, slot 1, in device pixels.
    const QPointF centre = QPointF(w.PicPrecedente->pos() + w.PicPrecedente->insideRect().topLeft()) +
                           rt::pixelsF(board::guessPegX(1), board::rowY(1));
    const int y = int(centre.y() * 2);
    const int from = int(centre.x() * 2);
    const QColor background = shot.pixelColor(from + 70, y);
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
    };
    int dark = 0, between = 0;
    QStringList profile;
    for (int x = from + 30; x < from + 60; ++x) {
        const QColor c = shot.pixelColor(x, y);
        profile << c.name();
        if (near(c, Qt::black))
            ++dark;
        else if (!near(c, drawn::kRed) && !near(c, background))
            ++between;
    }
    // One logical pixel of outline is two dark device pixels, with at most a
    // blended pixel on each side: an edge, not a smear.
    QVERIFY2(dark >= 1 && dark <= 3 && between <= 2, qPrintable(profile.join(' ')));
}

QTEST_MAIN(TestHighDensity)
#include "tst_hidpi.moc"
