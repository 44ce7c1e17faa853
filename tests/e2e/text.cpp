// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

namespace e2e {

// Recognises text in screenshots by measuring its ink and comparing it with text rendered through
// ImageMagick. For digits, a grey picture is reduced to a vector of numbers, which DigitReader
// ranks against the vectors of its references. For message boxes, readBoxText measures each line
// and laysOut searches for a way to break the words so that their rendered widths fit. Both ways
// share render, inkOf and the threshold of 128 between ink and paper, so a change to one of these
// shifts both.
Grey greyOf(const Shot& shot, int x, int y, int width, int height)
{
    Grey g{width, height, {}};
    g.values.reserve(static_cast<std::size_t>(width * height));
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) {
            const Rgb c = shot.at(i, j);
            // The weights add up to 1000, so white stays exactly 255; pure red becomes 76.
            g.values.push_back((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
        }
    return g;
}

std::string fontFile(const std::string& family)
{
    std::string file = runAndRead({"fc-match", "-f", "%{file}", family});
    expect(!file.empty(), "fontconfig knows no font for " + family);
    return file;
}

namespace {

// A binary PGM picture as ImageMagick writes it.
Grey parsePgm(const std::string& data)
{
    std::size_t at = 0;
    // Takes the next header word, skipping blanks and '#' comments in any mixture. At the end of
    // the data the word is empty, which the "P5" check or stoi turns into an exception.
    auto token = [&] {
        for (;;) {
            while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at])))
                ++at;
            if (at < data.size() && data[at] == '#')
                at = data.find('\n', at);
            else
                break;
        }
        const std::size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        return data.substr(start, at - start);
    };
    expect(token() == "P5", "ImageMagick did not write a binary PGM picture");
    Grey g;
    g.width = std::stoi(token());
    g.height = std::stoi(token());
    expect(std::stoi(token()) == 255, "ImageMagick wrote a PGM picture of more than 8 bits");
    // Exactly one blank stands between the header and the pixels. Skipping blanks in a loop here
    // would swallow pixels whose value happens to be that of a blank.
    ++at;
    expect(data.size() >= at + static_cast<std::size_t>(g.width * g.height), "ImageMagick wrote a short picture");
    for (std::size_t i = 0; i < static_cast<std::size_t>(g.width * g.height); ++i)
        g.values.push_back(static_cast<unsigned char>(data[at + i]));
    return g;
}

} // namespace

Grey render(const std::string& font, int pixelSize, const std::string& text)
{
    // Leaves one pixelSize of width per byte of text, and margins around it. Five letters at size
    // 14 get a canvas of 126 by 42, with the text placed at (14, 28).
    const int width = pixelSize * static_cast<int>(text.size()) + 4 * pixelSize;
    const int height = 3 * pixelSize;
    // At a density of 72 a point is one pixel, so -pointsize can take the pixel size unchanged.
    return parsePgm(runAndRead({"/usr/bin/convert", "-size", std::to_string(width) + "x" + std::to_string(height),
                                "xc:white", "-font", font, "-density", "72", "-pointsize", std::to_string(pixelSize),
                                "-fill", "black", "-annotate", "+" + std::to_string(pixelSize) + "+" +
                                std::to_string(2 * pixelSize), text, "-depth", "8", "pgm:-"}));
}

Ink inkOf(const Grey& picture)
{
    // The box starts inside out, so the first dark pixel sets all four edges.
    Ink ink{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) < 128) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    // Without ink the starting values would give a negative width; the default box has width and
    // height 0.
    if (ink.right < 0)
        return Ink{};
    return ink;
}

namespace {

// A digit's shape: its ink box, scaled to a fixed grid, plus the box's
// proportions (a one is far narrower than the others).
std::vector<double> shapeOf(const Grey& g)
{
    const Ink ink = inkOf(g);
    if (ink.empty())
        return {};
    // Makes 70 cells of 16 samples each, so every shape with ink has 71 numbers, whatever the size
    // of the picture.
    constexpr int columns = 7, rows = 10, samples = 4;
    std::vector<double> shape;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            double sum = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 split of each cell. In a box 14
                    // pixels wide a cell spans two pixels and is sampled 0.25, 0.75, 1.25 and 1.75
                    // from its left edge. A box smaller than the grid works too, its pixels being
                    // sampled repeatedly.
                    const double fx = ink.left + (c + (sx + 0.5) / samples) * ink.width() / columns;
                    const double fy = ink.top + (r + (sy + 0.5) / samples) * ink.height() / rows;
                    const int x = std::clamp(static_cast<int>(fx), ink.left, ink.right);
                    const int y = std::clamp(static_cast<int>(fy), ink.top, ink.bottom);
                    // Grey counts in part, so smoothed edges weigh by their darkness instead of
                    // flipping at a threshold.
                    sum += (255 - g.at(x, y)) / 255.0;
                }
            shape.push_back(sum / (samples * samples));
        }
    // The factor gives the proportions weight against the 70 cells: a box of 4 by 10 yields 1.6,
    // one of 7 by 10 yields 2.8.
    shape.push_back(4.0 * ink.width() / ink.height());
    return shape;
}

// The sum of squares without the root. The order is the same, but a ratio of 2 between two results
// is one of only about 1.41 in plain distance, which matters for the margin that read demands.
double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double d = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

} // namespace

DigitReader::DigitReader(const std::string& font, int pixelSize, const std::string& candidates)
{
    // Starts one ImageMagick process per candidate, so a reader is worth keeping. Candidates must
    // be distinct: a digit listed twice would tie with itself and could not stand out in read.
    for (char digit : candidates)
        m_references.emplace_back(digit, shapeOf(render(font, pixelSize, std::string(1, digit))));
}

char DigitReader::read(const Grey& picture, const std::string& where, std::string* distances) const
{
    const std::vector<double> shape = shapeOf(picture);
    expect(!shape.empty(), "no digit to be seen in " + where);
    std::vector<std::pair<double, char>> ranked;
    for (const auto& [digit, reference] : m_references)
        ranked.emplace_back(distance(shape, reference), digit);
    std::sort(ranked.begin(), ranked.end());
    std::ostringstream report;
    for (const auto& [d, digit] : ranked)
        report << " " << digit << ":" << std::setprecision(2) << d;
    // Handed over before the check below, so the caller has the distances even when the match
    // fails.
    if (distances)
        *distances = report.str();
    // The best match has to stand out: twice as close as the next one.
    expect(ranked.size() == 1 || ranked[0].first * 2 < ranked[1].first,
           "the digit in " + where + " matches no reference clearly (distances" + report.str() + ")");
    return ranked[0].second;
}

BoxText readBoxText(const Shot& shot, const Geometry& box)
{
    auto lum = [&](int x, int y) {
        const Rgb c = shot.at(x, y);
        return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    };
    // This pixel has to be plain background, clear of border and text: the search for the button's
    // frame measures contrast against it.
    const int background = lum(box.x + 3, box.y + 3);
    BoxText text;
    text.ink = Ink{box.width, box.height, -1, -1};
    std::vector<std::pair<int, int>> bands; // first and last row of each line
    for (int y = box.y + 1; y < box.y + box.height - 1; ++y) {
        // The button's frame is the first long stretch of something other
        // than the background; the text is above it.
        int run = 0, longest = 0, left = box.width, right = -1;
        for (int x = box.x + 1; x < box.x + box.width - 1; ++x) {
            const int l = lum(x, y);
            // Any pixel close to the background resets the run, so separate letters do not add up
            // to a long stretch.
            run = std::abs(l - background) > 40 ? run + 1 : 0;
            longest = std::max(longest, run);
            if (l < 128) {
                left = std::min(left, x - box.x);
                right = std::max(right, x - box.x);
            }
        }
        if (longest >= 40)
            break;
        // A blank row changes nothing here, but it leaves a gap in y that makes the next inked row
        // start a new line.
        if (right < 0)
            continue;
        text.ink.left = std::min(text.ink.left, left);
        text.ink.right = std::max(text.ink.right, right);
        text.ink.top = std::min(text.ink.top, y - box.y);
        text.ink.bottom = std::max(text.ink.bottom, y - box.y);
        // With ink in rows 20 to 30 and again from 32, row 32 does not follow the last row, 30,
        // and opens a second line. Bands are kept in screen rows, the ink boxes relative to the
        // message box.
        if (!bands.empty() && bands.back().second == y - 1) {
            bands.back().second = y;
            Ink& line = text.lineInk.back();
            line.left = std::min(line.left, left);
            line.right = std::max(line.right, right);
            line.bottom = y - box.y;
        } else {
            bands.emplace_back(y, y);
            text.lineInk.push_back(Ink{left, y - box.y, right, y - box.y});
        }
    }
    if (bands.empty())
        return BoxText{};
    text.lines = static_cast<int>(bands.size());
    int tallest = 0;
    for (const auto& [first, last] : bands)
        tallest = std::max(tallest, last - first + 1);
    // The blank rows between two lines are held against nine tenths of the tallest line,
    // multiplied out to stay in integers. With a tallest line of 10 rows, a gap of 9 is still line
    // spacing (90 > 90 fails) and a gap of 10 is a break.
    for (std::size_t i = 1; i < bands.size(); ++i)
        text.paragraphBreak = text.paragraphBreak || (bands[i].first - bands[i - 1].second - 1) * 10 > tallest * 9;
    return text;
}

Ink boxTextInk(const std::string& text)
{
    static const std::string font = fontFile("Liberation Sans");
    // Each text is rendered once: ImageMagick takes a while.
    static std::map<std::string, Ink> rendered;
    const auto known = rendered.find(text);
    if (known != rendered.end())
        return known->second;
    // The right side is evaluated first, so a rendering that throws leaves no empty entry behind
    // to be taken for a known text.
    return rendered[text] = inkOf(render(font, 14, text));
}

namespace {

// Whether a line of a box is as wide as the text drawn in the box's font.
bool asWide(const Ink& line, const std::string& text)
{
    const int expected = boxTextInk(text).width();
    // The slack grows with the width: an expected 250 pixels allows 5 either way, so 245 to 255.
    return std::abs(line.width() - expected) <= 3 + expected / 100;
}

// Whether the lines from the given one on are the words from the given one
// on, broken at blanks; the lines found go to how.
bool wordsOnLines(const std::vector<Ink>& lines, std::size_t line, const std::vector<std::string>& words,
                  std::size_t word, std::vector<std::string>& how)
{
    // Running out of lines is a success only if the words have run out as well.
    if (line == lines.size())
        return word == words.size();
    std::string text;
    for (std::size_t last = word; last < words.size(); ++last) {
        text += (last == word ? "" : " ") + words[last];
        // A line ends where there are no more lines to fill but this one.
        if (line + 1 == lines.size() && last + 1 != words.size())
            continue;
        if (asWide(lines[line], text)) {
            how.push_back(text);
            // A fit is provisional, since the slack may let different word counts match one line.
            // If the remaining words do not fill the remaining lines, the guess is taken back and
            // a longer one is tried.
            if (wordsOnLines(lines, line + 1, words, last + 1, how))
                return true;
            how.pop_back();
        }
    }
    return false;
}

} // namespace

bool laysOut(const BoxText& seen, const std::string& text, std::string* how)
{
    // The words are matched as one running paragraph, so a box with a paragraph break cannot
    // match.
    if (seen.lines < 1 || seen.paragraphBreak || seen.lineInk.size() != static_cast<std::size_t>(seen.lines))
        return false;
    // The words, and the blank at the end that a text may have, which draws
    // nothing.
    std::vector<std::string> words;
    // Extraction splits at any whitespace, so a newline or a double blank in the text counts as
    // one blank.
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<std::string> lines;
    if (!wordsOnLines(seen.lineInk, 0, words, 0, lines))
        return false;
    // Written only on success, as in "Game over" / "Try again"; after a mismatch the caller's
    // string is as it was.
    if (how) {
        how->clear();
        for (const std::string& line : lines)
            *how += (how->empty() ? "\"" : " / \"") + line + "\"";
    }
    return true;
}

} // namespace e2e
