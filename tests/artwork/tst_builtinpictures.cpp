// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures built into the program are exactly what the toolkit's readers
// decode the picture files to.

#include "artwork/artwork.h"

#include <QImage>
#include <QTest>

class TestBuiltInPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheFile_data()
    {
        QTest::addColumn<QImage>("builtIn");
        QTest::addColumn<QString>("file");
        QTest::newRow("background") << artwork::background() << artwork::backgroundPath();
        for (int n = 0; n <= 4; ++n)
            QTest::addRow("slot %d", n) << artwork::slot(n) << artwork::slotPath(n);
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("tile %d", n) << artwork::tile(n) << artwork::tilePath(n);
            QTest::addRow("pointer %d", n) << artwork::pointer(n) << artwork::pointerPath(n);
        }
        for (int size : {16, 32})
            QTest::addRow("window icon %d", size) << artwork::windowIcon(size) << artwork::windowIconPath(size);
    }
    void sameAsTheFile()
    {
        QFETCH(QImage, builtIn);
        QFETCH(QString, file);
        const QImage decoded(file);
        QVERIFY(!decoded.isNull());
        // Same format, colour table and pixels: what the window makes of
        // either is the same.
        QCOMPARE(builtIn.format(), decoded.format());
        QCOMPARE(builtIn.colorTable(), decoded.colorTable());
        QCOMPARE(builtIn, decoded);
    }
};

QTEST_MAIN(TestBuiltInPictures)
#include "tst_builtinpictures.moc"
