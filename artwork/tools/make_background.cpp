// Writes the window background: a pale lavender-blue embossed paper, 799 x 546,
// as a JPEG. The paper's relief is a field of small irregular bumps, lit from
// the top left. Everything comes from one seeded generator, so the same seed
// always gives the same picture.
//
// Usage: make_background OUTPUT.jpg [SEED]
// Build it with: cmake --build --preset debug --target make_background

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
constexpr double kLimit = 18.0;

constexpr int kQuality = 92;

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

// The relief of the paper: how much each pixel is lighter (positive) or
// darker (negative) than the paper's colour, averaging zero.
Field makeRelief(std::uint32_t seed)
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

    // Soft-limit the relief so the darkest and lightest pixels stay well
    // inside the allowed range, then centre it on zero.
    double mean = 0.0;
    for (double &v : relief) {
        v = kLimit * std::tanh(v / kLimit);
        mean += v;
    }
    mean /= static_cast<double>(n);
    for (double &v : relief)
        v -= mean;
    return relief;
}

// The paper in colour: the relief added to the paper's colour, shifted by
// offset on every channel.
QImage colour(const Field &relief, const double offset[3])
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double r = relief[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
            auto channel = [r](double base) { return std::clamp(static_cast<int>(std::lround(base + r)), 0, 255); };
            line[x] = qRgb(channel(kBase[0] + offset[0]), channel(kBase[1] + offset[1]), channel(kBase[2] + offset[2]));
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
    const Field relief = makeRelief(seed);

    // The encoder shifts the average a little; measure the decoded picture
    // and correct the offset until the stored JPEG has the paper's colour.
    double offset[3] = {0, 0, 0};
    QByteArray jpeg;
    Stats stats;
    for (int round = 0; round < 4; ++round) {
        jpeg = encode(colour(relief, offset));
        stats = measure(QImage::fromData(jpeg, "JPG"));
        for (int i = 0; i < 3; ++i)
            offset[i] += kBase[i] - stats.mean[i];
        std::printf("round %d: %.3f %.3f %.3f offs %.3f %.3f %.3f\n", round, stats.mean[0], stats.mean[1], stats.mean[2], offset[0], offset[1], offset[2]);
    }
    std::printf("mean %.2f %.2f %.2f, channels %d..%d\n", stats.mean[0], stats.mean[1], stats.mean[2], stats.low,
                stats.high);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
