#include "window/pictures.h"

#include "artwork/artwork.h"

#include <QImage>

#include <future>
#include <optional>

namespace window {

namespace {

// Decoding needs no application object and no main thread; making pixmaps
// does, so that comes later.
struct Decoded
{
    QImage background;
    QImage slotArt[5];
    QImage tileArt[5];
    QImage pointers[5];
    QImage icon16, icon32;
};

Decoded decode()
{
    Decoded d;
    d.background = QImage(artwork::backgroundPath());
    for (int n = 0; n <= 4; ++n)
        d.slotArt[n] = QImage(artwork::slotPath(n));
    for (int n = 1; n <= 4; ++n) {
        d.tileArt[n] = QImage(artwork::tilePath(n));
        d.pointers[n] = QImage(artwork::pointerPath(n));
    }
    d.icon16 = QImage(artwork::windowIconPath(16));
    d.icon32 = QImage(artwork::windowIconPath(32));
    return d;
}

std::future<Decoded>& pending()
{
    static std::future<Decoded> future;
    return future;
}

} // namespace

void Pictures::preload()
{
    if (!pending().valid())
        pending() = std::async(std::launch::async, decode);
}

const Pictures& Pictures::get()
{
    static const Pictures pictures = [] {
        const Decoded d = pending().valid() ? pending().get() : decode();
        Pictures p;
        p.background = QPixmap::fromImage(d.background);
        for (int n = 0; n <= 4; ++n)
            p.slotArt[n] = QPixmap::fromImage(d.slotArt[n]);
        for (int n = 1; n <= 4; ++n) {
            p.tileArt[n] = QPixmap::fromImage(d.tileArt[n]);
            p.pointers[n] = QPixmap::fromImage(d.pointers[n]);
        }
        p.windowIcon.addPixmap(QPixmap::fromImage(d.icon16));
        p.windowIcon.addPixmap(QPixmap::fromImage(d.icon32));
        return p;
    }();
    return pictures;
}

} // namespace window
