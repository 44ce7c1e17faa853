// Writes the window background: a pale lavender-blue embossed paper, 799 x 546,
// as a JPEG. The paper's relief is a field of small irregular bumps, lit from
// the top left. Everything comes from one seeded generator, so the same seed
// always gives the same picture.
//
// Usage: make_background OUTPUT.jpg [SEED]
// Build it with: cmake --build --preset debug --target make_background

#include <QCoreApplication>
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

// The paper's colour: the average of the picture.
constexpr double kBaseRed = 191.0;
constexpr double kBaseGreen = 193.0;
constexpr double kBaseBlue = 227.0;

// How far the relief may lighten or darken a pixel. The limits leave room for
// the JPEG encoder's small errors inside 163..251 on every channel.
constexpr double kDarkest = -24.0;
constexpr double kLightest = 20.0;

using Field = std::vector<double>;

// Uniform in [-1, 1) from the raw engine output: std::mt19937 is the same on
// every standard library, the distributions are not.
double uniform(std::mt19937 &engine)
{
    return static_cast<double>(engine()) / 2147483648.0 - 1.0;
}

int wrap(int i, int n) { return ((i % n) + n) % n; }

double at(const Field &f, int x, int y)
{
    return f[static_cast<std::size_t>(wrap(y, kHeight)) * kWidth + static_cast<std::size_t>(wrap(x, kWidth))];
}

// One pass of a (2r+1)-wide box blur along x and then along y, wrapping at the
// edges so the paper has no seams.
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
            across[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = sum * scale;
        }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0.0;
            for (int d = -r; d <= r; ++d)
                sum += at(across, x, y + d);
            out[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = sum * scale;
        }
    return out;
}

void normalise(Field &f)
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

QImage makePaper(std::uint32_t seed)
{
    std::mt19937 engine(seed);
    const std::size_t n = static_cast<std::size_t>(kWidth) * kHeight;

    // Smoothed noise: blobs a few pixels across.
    Field noise(n);
    for (double &v : noise)
        v = uniform(engine);
    Field blobs = boxBlur(boxBlur(noise, 2), 1);
    normalise(blobs);

    // Squash the blobs into flat-topped bumps and hollows with steep sides,
    // so the emboss draws their outlines: small irregular shapes.
    Field height(n);
    for (std::size_t i = 0; i < n; ++i)
        height[i] = std::tanh(2.2 * blobs[i]);

    // A little fine grain so the flat parts are not dead.
    Field grain(n);
    for (double &v : grain)
        v = uniform(engine);

    // Emboss: the slope towards the light at the top left.
    Field relief(n);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            const double slope = at(height, x - 1, y - 1) - at(height, x + 1, y + 1);
            relief[i] = 14.0 * slope + 1.5 * grain[i];
        }

    // Keep the average at the paper's colour: clamp, then take out the mean
    // the clamping left, and clamp again (the second clamp moves almost nothing).
    for (double &v : relief)
        v = std::clamp(v, kDarkest, kLightest);
    double mean = 0.0;
    for (double v : relief)
        mean += v;
    mean /= static_cast<double>(n);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double r = std::clamp(relief[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] - mean,
                                        kDarkest, kLightest);
            line[x] = qRgb(static_cast<int>(std::lround(kBaseRed + r)), static_cast<int>(std::lround(kBaseGreen + r)),
                           static_cast<int>(std::lround(kBaseBlue + r)));
        }
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // lets Qt find its JPEG writer plugin
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [SEED]\n", argv[0]);
        return 2;
    }
    const std::uint32_t seed =
        argc == 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : kDefaultSeed;
    const QImage paper = makePaper(seed);
    if (!paper.save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
