#include "window/pictures.h"

#include "artwork/artwork.h"

namespace window {

const Pictures& Pictures::get()
{
    // The pictures are built into the program: nothing is read or decoded by
    // an image reader here.
    static const Pictures pictures = [] {
        Pictures p;
        p.background = QPixmap::fromImage(artwork::background());
        for (int n = 0; n <= 4; ++n)
            p.slotArt[n] = QPixmap::fromImage(artwork::slot(n));
        for (int n = 1; n <= 4; ++n) {
            p.tileArt[n] = QPixmap::fromImage(artwork::tile(n));
            p.pointers[n] = QPixmap::fromImage(artwork::pointer(n));
        }
        p.windowIcon.addPixmap(QPixmap::fromImage(artwork::windowIcon(16)));
        p.windowIcon.addPixmap(QPixmap::fromImage(artwork::windowIcon(32)));
        return p;
    }();
    return pictures;
}

} // namespace window
