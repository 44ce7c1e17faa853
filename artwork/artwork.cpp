#include "artwork/artwork.h"

namespace artwork {

QString backgroundPath() { return QStringLiteral(":/artwork/background.jpg"); }

QString slotPath(int n) { return QStringLiteral(":/artwork/slot%1.xpm").arg(n); }

QString tilePath(int n) { return QStringLiteral(":/artwork/tile%1.xpm").arg(n); }

QString pointerPath(int n) { return QStringLiteral(":/artwork/pencil%1-32.xpm").arg(n); }

// Both pencils are drawn with the lead's very tip on the top-left pixel.
QPoint pointerHotSpot() { return QPoint(0, 0); }

QString windowIconPath(int size) { return QStringLiteral(":/artwork/shuttle-%1.xpm").arg(size); }

} // namespace artwork
