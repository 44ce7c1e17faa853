// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/artwork.h"

#include "pencil1-32.xpm"
#include "pencil2-32.xpm"
#include "pencil3-32.xpm"
#include "pencil4-32.xpm"
#include "shuttle-16.xpm"
#include "shuttle-32.xpm"
#include "slot0.xpm"
#include "slot1.xpm"
#include "slot2.xpm"
#include "slot3.xpm"
#include "slot4.xpm"
#include "tile1.xpm"
#include "tile2.xpm"
#include "tile3.xpm"
#include "tile4.xpm"

// Written at build time from background.jpg.
extern const int kBackgroundPixels_width;
extern const int kBackgroundPixels_height;
extern const unsigned char kBackgroundPixels[];

namespace artwork {

// The image borrows the array without copying it. Rows are 799 * 4 = 3196 bytes apart, with no
// padding.
QImage background()
{
    // The pixels stay where they are, in the program's read-only data.
    return QImage(kBackgroundPixels, kBackgroundPixels_width, kBackgroundPixels_height, kBackgroundPixels_width * 4,
                  QImage::Format_RGB32);
}

QImage slot(int n)
{
    static const char* const* const slots[] = {slot0, slot1, slot2, slot3, slot4};
    return n >= 0 && n <= 4 ? QImage(slots[n]) : QImage();
}

QImage tile(int n)
{
    static const char* const* const tiles[] = {tile1, tile2, tile3, tile4};
    // Tiles count from 1 but the array from 0: tile 4 is tiles[3], and 0 or 5 gives a null image.
    return n >= 1 && n <= 4 ? QImage(tiles[n - 1]) : QImage();
}

QImage pointer(int n)
{
    static const char* const* const pencils[] = {pencil1_32, pencil2_32, pencil3_32, pencil4_32};
    return n >= 1 && n <= 4 ? QImage(pencils[n - 1]) : QImage();
}

// Every size other than 16 gets the 32-pixel icon.
QImage windowIcon(int size) { return QImage(size == 16 ? shuttle_16 : shuttle_32); }

QString backgroundPath() { return QStringLiteral(":/artwork/background.jpg"); }

QString slotPath(int n) { return QStringLiteral(":/artwork/slot%1.xpm").arg(n); }

QString tilePath(int n) { return QStringLiteral(":/artwork/tile%1.xpm").arg(n); }

QString pointerPath(int n) { return QStringLiteral(":/artwork/pencil%1-32.xpm").arg(n); }

// Both pencils are drawn with the lead's very tip on the top-left pixel.
QPoint pointerHotSpot() { return QPoint(0, 0); }

QString windowIconPath(int size) { return QStringLiteral(":/artwork/shuttle-%1.xpm").arg(size); }

} // namespace artwork
