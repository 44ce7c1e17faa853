// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// The window's pictures. The window decodes each picture once and shares it.
namespace artwork {

// The pictures built into the program: the background as the pixels the
// toolkit decodes its file to, written at build time, and the icons from
// their XPM sources, read without an image reader or plugin. Each has the
// very pixels of the file at its resource path below.

// Embossed paper, 799 x 546, opaque: the background of the window, the
// keep-colours check box and the history board.
QImage background();
// Slot artwork n = 0..4 (0 is the empty slot), 32 x 32 with transparency.
QImage slot(int n);
// Tile artwork n = 1..4, 32 x 32 with transparency.
QImage tile(int n);
// Drag pointer of tile n = 1..4, 32 x 32.
QImage pointer(int n);
// Window icon in the pixel size 32 or 16.
QImage windowIcon(int size);

// The picture files, embedded with the Qt resource system.

// The background, JPEG.
QString backgroundPath();

// Slot artwork n = 0..4 (0 is the empty slot), 32 x 32 with transparency.
QString slotPath(int n);

// Tile artwork n = 1..4, 32 x 32 with transparency.
QString tilePath(int n);

// Drag pointer of tile n = 1..4, 32 x 32: the mouse pointer during a drag.
// Each pointer also has a 16 x 16 image, kept beside the others in
// artwork/ (pencilN-16.xpm); the program never shows it, so it is not
// built in.
QString pointerPath(int n);

// The pixel of a drag pointer that is the pencil's point, in both sizes:
// the pointer's hot spot during a drag.
QPoint pointerHotSpot();

// Window icon in the pixel size 32 or 16.
QString windowIconPath(int size);

} // namespace artwork
