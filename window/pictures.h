// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

namespace window {

// The window's pictures, each made once and shared.
struct Pictures
{
    QPixmap background;
    QPixmap slotArt[5];  // slot artwork 0..4
    QPixmap tileArt[5];  // tile artwork 1..4 (index 0 unused)
    QPixmap pointers[5]; // drag pointers 1..4, 32 x 32 (index 0 unused)
    QIcon windowIcon;

    // The pictures, made at the first call; needs the application object.
    static const Pictures& get();

    // Decodes the pictures' images ahead, on any thread, for get() to take:
    // needs no application object. Must be over before get() is first called.
    static void prepare();
};

} // namespace window
