// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pictures.h"

#include "artwork/artwork.h"

#include <QImage>

#include <optional>
#include <utility>

namespace window {

namespace {

// The images the pictures are made of: the icons are decoded from their
// sources, and the background stays in the program's read-only data.
struct Images
{
    QImage background;
    QImage slotArt[5];
    QImage tileArt[5];
    QImage pointers[5];
    QImage windowIcon[2]; // 16 and 32 pixels
};

std::optional<Images> prepared;

Images decode()
{
    Images images;
    images.background = artwork::background();
    for (int n = 0; n <= 4; ++n)
        images.slotArt[n] = artwork::slot(n);
    for (int n = 1; n <= 4; ++n) {
        images.tileArt[n] = artwork::tile(n);
        images.pointers[n] = artwork::pointer(n);
    }
    images.windowIcon[0] = artwork::windowIcon(16);
    images.windowIcon[1] = artwork::windowIcon(32);
    return images;
}

} // namespace

void Pictures::prepare()
{
    if (!prepared)
        prepared = decode();
}

const Pictures& Pictures::get()
{
    // The pictures are built into the program: nothing is read or decoded by
    // an image reader here.
    static const Pictures pictures = [] {
        Images images = prepared ? std::move(*prepared) : decode();
        prepared.reset();
        Pictures p;
        p.background = QPixmap::fromImage(std::move(images.background));
        for (int n = 0; n <= 4; ++n)
            p.slotArt[n] = QPixmap::fromImage(std::move(images.slotArt[n]));
        for (int n = 1; n <= 4; ++n) {
            p.tileArt[n] = QPixmap::fromImage(std::move(images.tileArt[n]));
            p.pointers[n] = QPixmap::fromImage(std::move(images.pointers[n]));
        }
        for (QImage& icon : images.windowIcon)
            p.windowIcon.addPixmap(QPixmap::fromImage(std::move(icon)));
        return p;
    }();
    return pictures;
}

} // namespace window
