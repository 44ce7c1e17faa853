#include "window/pictures.h"

#include "artwork/artwork.h"

namespace window {

const Pictures& Pictures::get()
{
    static const Pictures pictures = [] {
        Pictures p;
        p.background = QPixmap(artwork::backgroundPath());
        for (int n = 0; n <= 4; ++n)
            p.slotArt[n] = QPixmap(artwork::slotPath(n));
        for (int n = 1; n <= 4; ++n) {
            p.tileArt[n] = QPixmap(artwork::tilePath(n));
            p.pointers[n] = QPixmap(artwork::pointerPath(n, 32));
        }
        p.windowIcon.addFile(artwork::windowIconPath(16), QSize(16, 16));
        p.windowIcon.addFile(artwork::windowIconPath(32), QSize(32, 32));
        return p;
    }();
    return pictures;
}

} // namespace window
