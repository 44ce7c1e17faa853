// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprite.h"

#include <fstream>
#include <map>
#include <sstream>

namespace e2e {

// Turns an XPM source into a grid of optional colours and looks for that grid in screenshots.
// loadXpm reads header, palette and rows into Sprite::pixels, row after row, where a transparent
// pixel holds no colour; showsSprite compares only the pixels that hold one, and pencilTip works
// on their positions alone. A malformed picture ends in an exception, so a caller never gets a
// partly filled sprite.
Sprite loadXpm(const std::string& path)
{
    std::ifstream in(path);
    expect(bool(in), "cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    // The picture is the sequence of C strings in the file.
    std::vector<std::string> strings;
    for (std::size_t at = text.find('"'); at != std::string::npos;) {
        const std::size_t end = text.find('"', at + 1);
        expect(end != std::string::npos, path + ": unterminated string");
        strings.push_back(text.substr(at + 1, end - at - 1));
        at = text.find('"', end + 1);
    }
    expect(!strings.empty(), path + ": no XPM data");
    int colours = 0, perPixel = 0;
    Sprite sprite;
    std::istringstream(strings[0]) >> sprite.width >> sprite.height >> colours >> perPixel;
    // The header, the palette and the rows are indexed without further checks below: 3 colours and
    // 16 rows need at least 20 strings. Extra strings are ignored.
    expect(sprite.width > 0 && sprite.height > 0 && perPixel > 0 &&
               strings.size() >= static_cast<std::size_t>(1 + colours + sprite.height),
           path + ": bad XPM header");

    std::map<std::string, std::optional<Rgb>> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string& line = strings[static_cast<std::size_t>(i)];
        const std::string key = line.substr(0, static_cast<std::size_t>(perPixel));
        std::istringstream fields(line.substr(static_cast<std::size_t>(perPixel)));
        std::string field, value;
        while (fields >> field)
            if (field == "c")
                fields >> value;
        if (value == "None") {
            palette[key] = std::nullopt;
        } else {
            expect(value.size() == 7 && value[0] == '#', path + ": colour " + value + " is not #RRGGBB");
            // "#FF8000" is read as 0xFF8000, which the shifts split into 255, 128 and 0.
            const unsigned long rgb = std::stoul(value.substr(1), nullptr, 16);
            palette[key] = Rgb{int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        }
    }
    for (int y = 0; y < sprite.height; ++y) {
        const std::string& row = strings[static_cast<std::size_t>(1 + colours + y)];
        for (int x = 0; x < sprite.width; ++x) {
            const auto it = palette.find(row.substr(static_cast<std::size_t>(x * perPixel), static_cast<std::size_t>(perPixel)));
            expect(it != palette.end(), path + ": unknown pixel in row " + std::to_string(y));
            sprite.pixels.push_back(it->second);
        }
    }
    return sprite;
}

// What lies behind transparent pixels does not matter. An opaque pixel that falls outside the shot
// is a failure raised by Shot::at, not a mismatch.
bool showsSprite(const Shot& shot, const Sprite& sprite, int x, int y)
{
    for (int j = 0; j < sprite.height; ++j)
        for (int i = 0; i < sprite.width; ++i)
            if (const auto& colour = sprite.at(i, j); colour && !(shot.at(x + i, y + j) == *colour))
                return false;
    return true;
}

Point pencilTip(const Sprite& pencil)
{
    std::vector<Point> paint;
    for (int y = 0; y < pencil.height; ++y)
        for (int x = 0; x < pencil.width; ++x)
            if (pencil.at(x, y))
                paint.push_back({x, y});
    expect(!paint.empty(), "the pencil picture is empty");
    auto distance2 = [](Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    Point a = paint.front(), b = paint.front();
    // Starting below zero lets a pixel paired with itself win, so a picture of a single painted
    // pixel still has a tip.
    int longest = -1;
    for (const Point& p : paint)
        for (const Point& q : paint)
            if (distance2(p, q) > longest) {
                longest = distance2(p, q);
                a = p;
                b = q;
            }
    // Counts the paint within three pixels of c, in squared distances: an offset of (2, 2) gives 8
    // and counts, (3, 1) gives 10 and does not.
    auto paintNear = [&](Point c) {
        int n = 0;
        for (const Point& p : paint)
            n += distance2(p, c) <= 9;
        return n;
    };
    return paintNear(a) <= paintNear(b) ? a : b;
}

} // namespace e2e
