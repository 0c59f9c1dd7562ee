// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes a PNG copy of the program icon from its XPM source, after
// checking that the picture is 32 x 32 pixels in at most 16 colours. With SIZE, the
// copy is SIZE x SIZE pixels, scaled by nearest neighbour: the icon is pixel art,
// and smoothing would blur its edges into colours it does not have.
// Usage: classroom-iconpng SOURCE.xpm OUTPUT.png [SIZE]
#include <QByteArray>
#include <QImage>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.xpm OUTPUT.png [SIZE]\n", argv[0]);
        return 2;
    }
    bool sizeOk = true;
    const int size = argc == 4 ? QByteArray(argv[3]).toInt(&sizeOk) : 32;
    if (!sizeOk || size < 1 || size > 1024) {
        std::fprintf(stderr, "%s: not a size from 1 to 1024 pixels\n", argv[3]);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
    if (image.isNull()) {
        std::fprintf(stderr, "%s: not a readable XPM picture\n", argv[1]);
        return 1;
    }
    if (image.size() != QSize(32, 32)) {
        std::fprintf(stderr, "%s: %d x %d pixels, not 32 x 32\n", argv[1], image.width(),
                     image.height());
        return 1;
    }
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    if (image.colorCount() > 16 || colours.size() > 16) {
        std::fprintf(stderr, "%s: more than 16 colours\n", argv[1]);
        return 1;
    }
    // Each pixel of the copy takes the colour of the source pixel under its centre; a
    // centre on the edge between two source pixels takes the upper or left one.
    QImage copy(size, size, image.format());
    copy.setColorTable(image.colorTable());
    for (int y = 0; y < size; ++y) {
        const int sourceY = ((2 * y + 1) * image.height() - 1) / (2 * size);
        for (int x = 0; x < size; ++x) {
            const int sourceX = ((2 * x + 1) * image.width() - 1) / (2 * size);
            copy.setPixel(x, y,
                          copy.colorCount() > 0 ? uint(image.pixelIndex(sourceX, sourceY))
                                                : image.pixel(sourceX, sourceY));
        }
    }
    if (!copy.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
