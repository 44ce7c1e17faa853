// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's pixel art read from its XPM sources, to recognise on screen.

#include "xsession.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Sprite
{
    int width = 0, height = 0;
    std::vector<std::optional<Rgb>> pixels; // nothing where transparent

    const std::optional<Rgb>& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Sprite loadXpm(const std::string& path);

// Whether every opaque pixel of the sprite is on the screen, unchanged, with
// the sprite's top-left corner at (x, y).
bool showsSprite(const Shot& shot, const Sprite& sprite, int x, int y);

// The point of a pencil drawing: of the two ends of its longest stretch, the
// one with less paint around it.
struct Point
{
    int x = 0, y = 0;
};
Point pencilTip(const Sprite& pencil);

} // namespace e2e
