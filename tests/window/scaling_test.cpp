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

// A control's own font scales by its size in whole points at the screen's
// resolution, then back to pixels: the answer and model zones' 27 pixels and the
// print sheet's 48, on screens of 120, 144 and 192 dpi, worked out by hand.
TEST(Scaling, AControlsOwnFontScalesByItsWholePointSize) {
    struct Case {
        int dpi;
        int measured; // the window font's text height there
        int zone;     // 27 layout pixels
        int sheet;    // 48 layout pixels
    };
    // 120 dpi: 27 px = 16 pt (16.2), x 19/16 = 19 pt, 32 px (31.7); 48 px = 29 pt
    //   (28.8), 34 pt (34.4), 57 px (56.7).
    // 144 dpi: 27 px = 14 pt (13.5), x 25/16 = 22 pt, 44 px; 48 px = 24 pt, 38 pt, 76 px.
    // 192 dpi: 27 px = 10 pt (10.1), x 31/16 = 19 pt, 51 px (50.7); 48 px = 18 pt,
    //   35 pt (34.9), 93 px (93.3).
    const Case cases[] = {{120, 19, 32, 57}, {144, 25, 44, 76}, {192, 31, 51, 93}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const Scaling s = Scaling::forScreen(c.dpi);
        ASSERT_EQ(s.measured(), c.measured);
        EXPECT_EQ(s.scaleFontHeight(27), c.zone);
        EXPECT_EQ(s.scaleFontHeight(48), c.sheet);
    }
    // Where the window font measures 16 nothing is converted.
    EXPECT_EQ(Scaling::forScreen(96).scaleFontHeight(27), 27);
    EXPECT_EQ(Scaling::forScreen(95).scaleFontHeight(48), 48);
}

} // namespace
