// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes one of the window's XPM icons as a PNG for the desktop's icon theme.
//   icon_png <input.xpm> <output.png> <size> [<scale>]
// Fails when the picture cannot be read or is not <size> pixels square, so a
// redrawn icon of the wrong size stops the build instead of landing in the
// wrong hicolor folder. With a scale, every pixel becomes a square of that
// many pixels a side: the larger icons that software centres ask for are the
// pixel art itself, blown up, not smoothed.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: icon_png <input.xpm> <output.png> <size> [<scale>]\n");
        return 2;
    }
    bool numeric = false;
    const int size = QString::fromLocal8Bit(argv[3]).toInt(&numeric);
    if (!numeric || size <= 0) {
        std::fprintf(stderr, "icon_png: bad size '%s'\n", argv[3]);
        return 2;
    }
    const int scale = argc == 5 ? QString::fromLocal8Bit(argv[4]).toInt(&numeric) : 1;
    if (!numeric || scale <= 0) {
        std::fprintf(stderr, "icon_png: bad scale '%s'\n", argv[4]);
        return 2;
    }

    const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    if (picture.isNull()) {
        std::fprintf(stderr, "icon_png: cannot read %s as XPM\n", argv[1]);
        return 1;
    }
    if (picture.width() != size || picture.height() != size) {
        std::fprintf(stderr, "icon_png: %s is %dx%d, expected %dx%d\n", argv[1], picture.width(),
                     picture.height(), size, size);
        return 1;
    }

    // Transparent pixels ("None" in the XPM) stay transparent in the PNG.
    const QImage out = picture.convertToFormat(QImage::Format_ARGB32)
                           .scaled(size * scale, size * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!out.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
