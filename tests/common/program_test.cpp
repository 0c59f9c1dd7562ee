// The program icon built into the programs.
#include "program.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage argb(const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); }

TEST(ProgramIcon, IsTheRepositoryPictureBuiltIn) {
    const QImage source(QStringLiteral(CLASSROOM_ICON_SOURCE));
    const QImage built(QString::fromLatin1(program::kIconResource));
    ASSERT_FALSE(source.isNull());
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(argb(built), argb(source));
}

TEST(ProgramIcon, Is32By32PixelsInSixteenColours) {
    const QImage image(QString::fromLatin1(program::kIconResource));
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.colorCount(), 16);
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST(ProgramIcon, TheWindowIconShowsThePictureAtItsOwnSize) {
    const QIcon icon = program::icon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(argb(icon.pixmap(32, 32).toImage()), argb(QImage(QStringLiteral(CLASSROOM_ICON_SOURCE))));
}

} // namespace
