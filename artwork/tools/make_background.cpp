// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the window background: a pale lavender-blue embossed paper, 799 x 546,
// as a JPEG. The paper's relief is a field of small irregular bumps lit from
// the top left, with a faint mottling of its tint. Everything comes from one
// seeded generator, so the same seed always gives the same picture.
//
// Usage: make_background OUTPUT.jpg [SEED]
//   cmake --build --preset debug --target make_background
//   build/debug/artwork/make_background artwork/background.jpg

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 799;
constexpr int kHeight = 546;
constexpr std::uint32_t kDefaultSeed = 546799u;

// The paper's colour (red, green, blue): the average of the picture.
constexpr double kBase[3] = {191.0, 193.0, 227.0};

// How far the relief may lighten or darken a pixel. Every channel must stay
// inside 163..251; the margin left is for the JPEG encoder's small errors.
constexpr double kReliefLimit = 17.0;

// The mottling: red and green move one way, blue the other, by at most this.
constexpr double kTint = 3.0;

constexpr int kQuality = 95;

using Field = std::vector<double>;

constexpr std::size_t index(int x, int y)
{
    return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
}

// Uniform in [-1, 1) from the raw engine output: std::mt19937 is the same on
// every standard library, the distributions are not.
double uniform(std::mt19937 &engine) { return static_cast<double>(engine()) / 2147483648.0 - 1.0; }

Field noise(std::mt19937 &engine)
{
    Field f(index(0, kHeight));
    for (double &v : f)
        v = uniform(engine);
    return f;
}

// Reads f wrapping round the edges, so the paper has no seams.
double at(const Field &f, int x, int y)
{
    x = ((x % kWidth) + kWidth) % kWidth;
    y = ((y % kHeight) + kHeight) % kHeight;
    return f[index(x, y)];
}

// A (2r+1)-wide box blur along x, then along y.
Field boxBlur(const Field &in, int r)
{
    Field across(in.size());
    Field out(in.size());
    const double scale = 1.0 / (2 * r + 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0.0;
            for (int d = -r; d <= r; ++d)
                sum += at(in, x + d, y);
            across[index(x, y)] = sum * scale;
        }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0.0;
            for (int d = -r; d <= r; ++d)
                sum += at(across, x, y + d);
            out[index(x, y)] = sum * scale;
        }
    return out;
}

// Shifts and scales f to mean 0 and standard deviation 1.
void standardise(Field &f)
{
    double mean = 0.0;
    for (double v : f)
        mean += v;
    mean /= static_cast<double>(f.size());
    double var = 0.0;
    for (double v : f)
        var += (v - mean) * (v - mean);
    const double sd = std::sqrt(var / static_cast<double>(f.size()));
    for (double &v : f)
        v = (v - mean) / sd;
}

void centre(Field &f)
{
    double mean = 0.0;
    for (double v : f)
        mean += v;
    mean /= static_cast<double>(f.size());
    for (double &v : f)
        v -= mean;
}

struct Paper {
    Field relief; // how much lighter (positive) or darker each pixel is
    Field tint;   // the mottling, in -1..1
};

Paper makePaper(std::uint32_t seed)
{
    std::mt19937 engine(seed);
    Paper paper;

    // Smoothed noise: blobs a few pixels across. Squashed into flat-topped
    // bumps and hollows with steep sides, the emboss draws their outlines:
    // small irregular shapes.
    Field blobs = boxBlur(boxBlur(noise(engine), 2), 1);
    standardise(blobs);
    Field height(blobs.size());
    for (std::size_t i = 0; i < blobs.size(); ++i)
        height[i] = std::tanh(2.2 * blobs[i]);

    // A little fine grain so the flat parts are not dead.
    const Field grain = noise(engine);

    // Emboss: the slope towards the light at the top left, soft-limited.
    paper.relief.resize(blobs.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double slope = at(height, x - 1, y - 1) - at(height, x + 1, y + 1);
            const double v = 14.0 * slope + 1.5 * grain[index(x, y)];
            paper.relief[index(x, y)] = kReliefLimit * std::tanh(v / kReliefLimit);
        }
    centre(paper.relief);

    // Broad, faint blotches of tint.
    paper.tint = boxBlur(boxBlur(noise(engine), 8), 8);
    standardise(paper.tint);
    for (double &v : paper.tint)
        v = std::tanh(v);
    centre(paper.tint);
    return paper;
}

// The paper in colour, shifted by offset on each channel.
QImage colour(const Paper &paper, const double offset[3])
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double r = paper.relief[index(x, y)];
            const double t = kTint * paper.tint[index(x, y)];
            auto channel = [&](int i, double tint) {
                return std::clamp(static_cast<int>(std::lround(kBase[i] + offset[i] + r + tint)), 0, 255);
            };
            line[x] = qRgb(channel(0, t), channel(1, t), channel(2, -t));
        }
    }
    return image;
}

struct Stats {
    double mean[3] = {0, 0, 0};
    int low = 255;
    int high = 0;
};

Stats measure(const QImage &image)
{
    Stats s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < 3; ++i) {
                s.mean[i] += c[i];
                s.low = std::min(s.low, c[i]);
                s.high = std::max(s.high, c[i]);
            }
        }
    for (double &m : s.mean)
        m /= static_cast<double>(image.width()) * image.height();
    return s;
}

QByteArray encode(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", kQuality);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // lets Qt find its JPEG plugin
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [SEED]\n", argv[0]);
        return 2;
    }
    const std::uint32_t seed =
        argc == 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : kDefaultSeed;
    const Paper paper = makePaper(seed);

    // The encoder moves the average a little: measure the decoded picture and
    // correct the colour until the stored JPEG averages the paper's colour.
    double offset[3] = {0, 0, 0};
    QByteArray jpeg;
    Stats stats;
    for (int round = 0; round < 3; ++round) {
        jpeg = encode(colour(paper, offset));
        stats = measure(QImage::fromData(jpeg, "JPG"));
        for (int i = 0; i < 3; ++i)
            offset[i] += kBase[i] - stats.mean[i];
    }
    std::printf("seed %u: mean %.2f %.2f %.2f, channels %d..%d, %lld bytes\n", seed, stats.mean[0],
                stats.mean[1], stats.mean[2], stats.low, stats.high, static_cast<long long>(jpeg.size()));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
