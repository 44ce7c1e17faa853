#pragma once

#include <QIcon>
#include <QPixmap>

namespace window {

// The window's pictures, each decoded once and shared.
struct Pictures
{
    QPixmap background;
    QPixmap slotArt[5];  // slot artwork 0..4
    QPixmap tileArt[5];  // tile artwork 1..4 (index 0 unused)
    QPixmap pointers[5]; // drag pointers 1..4, 32 x 32 (index 0 unused)
    QIcon windowIcon;

    // Starts decoding the pictures on a thread of their own, so that the
    // work runs beside the rest of the program's start. Call it once the
    // application object exists.
    static void preload();

    // The pictures; waits for a preload under way, or decodes them now.
    static const Pictures& get();
};

} // namespace window
