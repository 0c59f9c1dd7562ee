// Build tool: writes the desktop's PNG copy of the program icon from its XPM
// source, after checking that the picture is 32 x 32 pixels in at most 16 colours.
// Usage: classroom-iconpng SOURCE.xpm OUTPUT.png
#include <QImage>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.xpm OUTPUT.png\n", argv[0]);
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
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
