#pragma once

#include <QPoint>
#include <QString>

// Resource paths of the window's pictures, embedded with the Qt resource
// system. The window decodes each picture once and shares it.
namespace artwork {

// Embossed paper, 799 x 546, JPEG: the background of the window, the
// keep-colours check box and the history board.
QString backgroundPath();

// Slot artwork n = 0..4 (0 is the empty slot), 32 x 32 with transparency.
QString slotPath(int n);

// Tile artwork n = 1..4, 32 x 32 with transparency.
QString tilePath(int n);

// Drag pointer of tile n = 1..4, in the pixel size 32 or 16.
QString pointerPath(int n, int size);

// The pixel of a drag pointer of the given size that is the pencil's point:
// the pointer's hot spot during a drag.
QPoint pointerHotSpot(int size);

// Window icon in the pixel size 32 or 16.
QString windowIconPath(int size);

} // namespace artwork
