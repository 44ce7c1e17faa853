// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes a picture as the toolkit decodes it at run time, and writes its
// pixels as a C++ source file, so that the program can show them without
// reading the picture at its start.
//
// Usage: flatten_picture PICTURE OUTPUT.cpp NAME
// writes `extern const unsigned char NAME[]`, the rows of 32-bit pixels in
// QImage::Format_RGB32, and `extern const int NAME_width, NAME_height`.

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.cpp NAME\n", argv[0]);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull() || image.format() != QImage::Format_RGB32) {
        std::fprintf(stderr, "%s: not an opaque picture the toolkit can read\n", argv[1]);
        return 1;
    }
    QByteArray out;
    const QByteArray name(argv[3]);
    out += "// Written by flatten_picture from " + QByteArray(argv[1]).split('/').last() + "; do not edit.\n";
    out += "extern const int " + name + "_width = " + QByteArray::number(image.width()) + ";\n";
    out += "extern const int " + name + "_height = " + QByteArray::number(image.height()) + ";\n";
    out += "alignas(16) extern const unsigned char " + name + "[] = {\n";
    const auto* bits = image.constBits();
    const qsizetype size = image.sizeInBytes();
    for (qsizetype i = 0; i < size; ++i) {
        out += QByteArray::number(bits[i]);
        out += (i + 1) % 32 ? "," : ",\n";
    }
    out += "};\n";
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
