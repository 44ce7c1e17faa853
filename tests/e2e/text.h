// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading text from screenshots: the digits of the revealed code, and the
// shape of a message box's text. References are rendered here, by
// ImageMagick, in the font the game uses.

#include "xsession.h"

#include <string>
#include <vector>

namespace e2e {

// A grey picture: 0 is ink, 255 paper.
struct Grey
{
    int width = 0, height = 0;
    std::vector<int> values;
    int at(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

// The luminance of a rectangle of a screenshot.
Grey greyOf(const Shot& shot, int x, int y, int width, int height);

// The font file fontconfig picks for a family, as the game's toolkit does.
std::string fontFile(const std::string& family);

// Text drawn black on white at the given pixel size.
Grey render(const std::string& font, int pixelSize, const std::string& text);

struct Ink
{
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left; }
};

// The bounding box of the pixels darker than mid-grey.
Ink inkOf(const Grey& picture);

// Recognises single digits by comparing them with references of each
// candidate digit.
class DigitReader
{
public:
    DigitReader(const std::string& font, int pixelSize, const std::string& candidates);
    // The digit in the picture; fails when none matches clearly. The
    // distances to every reference go to report when given.
    char read(const Grey& picture, const std::string& where, std::string* report = nullptr) const;

private:
    std::vector<std::pair<char, std::vector<double>>> m_references;
};

// The text of a message box as laid out: its lines and their extent.
struct BoxText
{
    int lines = 0;
    bool paragraphBreak = false; // a blank line between two lines of text
    Ink ink;
    std::vector<Ink> lineInk; // the extent of each line, from the top
};

// Looks at the part of a message box above its button.
BoxText readBoxText(const Shot& shot, const Geometry& box);

// The extent of a text as a message box of the game draws it: in the
// window's font, 8.25 points, which is 14 pixels of the substitute for
// "MS Sans Serif".
Ink boxTextInk(const std::string& text);

// Whether the lines of a box are the text, broken at blanks where the box
// wraps it: one line or more, each as wide as its words in the box's font.
// The lines the text would be read as go to how when given.
bool laysOut(const BoxText& seen, const std::string& text, std::string* how = nullptr);

} // namespace e2e
