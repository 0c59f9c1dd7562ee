// SPDX-License-Identifier: GPL-3.0-or-later
// The layout scaling on a standard screen and on finer ones.
#include "number.h"
#include "scaling.h"
#include "testform.h"
#include "testplatform.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(Scaling, TheWindowFontMeasures16OnAStandardScreen) {
    const Scaling s = Scaling::forScreen(96);
    EXPECT_EQ(s.measured(), 16);
    EXPECT_TRUE(s.isIdentity());
    EXPECT_EQ(s.scale(QRect(56, 403, 489, 40)), QRect(56, 403, 489, 40));
    EXPECT_EQ(QFontMetrics(s.windowFont()).height(), 16);
    EXPECT_EQ(Scaling::forScreen(95).measured(), 16);
}

TEST(Scaling, AFinerScreenScalesPositionsThroughTheFarEdges) {
    const Scaling s = Scaling::forScreen(144);
    EXPECT_GT(s.measured(), 16);
    EXPECT_EQ(s.measured(), QFontMetrics(Scaling::systemFont(20)).height());
    const QRect r = s.scale(QRect(56, 403, 489, 40));
    const int m = s.measured();
    EXPECT_EQ(r.x(), number::mulDiv(56, m, 16));
    EXPECT_EQ(r.y(), number::mulDiv(403, m, 16));
    EXPECT_EQ(r.x() + r.width(), number::mulDiv(56 + 489, m, 16));
    EXPECT_EQ(r.y() + r.height(), number::mulDiv(403 + 40, m, 16));
}

TEST(Scaling, AWindowBuiltOnAFinerScreenScalesItsControlsAndOwnFonts) {
    TestPlatform p(QStringLiteral("Motamo"), QRect(0, 0, 1280, 1024), 144);
    TestForm f(p);
    const int m = f.scaling().measured();
    EXPECT_EQ(f.edit->widget()->geometry().topLeft(),
              QPoint(number::mulDiv(10, m, 16), number::mulDiv(50, m, 16)));
    EXPECT_EQ(f.buttonA->widget()->font().pixelSize(), Scaling::systemFont(20).pixelSize());
}

} // namespace
