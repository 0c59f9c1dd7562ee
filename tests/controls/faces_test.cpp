// SPDX-License-Identifier: GPL-3.0-or-later
// How the keys and bubbles of the two programs look on screen.
#include "form.h"
#include "windowfixture.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The keys and bubbles of the two programs, drawn on a window of their own, on a
// standard screen and on a finer one.
class FacesForm : public Form {
public:
    explicit FacesForm(Platform& p) : Form(p) {
        static constexpr ControlRow<FacesForm> rows[] = {
            {.name = "Blue",
             .kind = Kind::SpeedButton,
             .rect = {544, 184, 57, 33},
             .colour = colour::kBlue,
             .onClick = &FacesForm::click},
            {.name = "Cream",
             .kind = Kind::SpeedButton,
             .rect = {544, 256, 57, 33},
             .colour = colour::rgb(255, 251, 240),
             .onClick = &FacesForm::click},
            {.name = "Square",
             .kind = Kind::Shape,
             .rect = {480, 224, 49, 49},
             .colour = colour::kWhite},
            {.name = "Circle1",
             .kind = Kind::Shape,
             .rect = {200, 224, 41, 33},
             .colour = colour::kWhite,
             .shape = ShapeKind::Circle},
            {.name = "Circle2",
             .kind = Kind::Shape,
             .rect = {56, 280, 57, 41},
             .colour = colour::kWhite,
             .shape = ShapeKind::Circle},
            {.name = "Circle3",
             .kind = Kind::Shape,
             .rect = {272, 88, 49, 41},
             .colour = colour::kWhite,
             .shape = ShapeKind::Circle},
        };
        build(this, WindowLayout<FacesForm>{}, rows);
    }
    void click() { ++clicks; }
    int clicks = 0;
};

struct FacesCase {
    double dpi;
    // Where the layout scaling puts the blue and the cream key.
    QRect blue, cream;
    struct Circle {
        const char* name;
        QRect box;
        int diameter, inset;
    } circles[3];
    QRect square;
};

// Worked out by hand from the layout: on the finer screen the window font measures
// 25 where the layout has 16, so 544 -> 850, (544 + 57) -> 939, and so on.
const FacesCase kFaces[] = {
    {96,
     {544, 184, 57, 33},
     {544, 256, 57, 33},
     {{"Circle1", {200, 224, 41, 33}, 33, 4},
      {"Circle2", {56, 280, 57, 41}, 41, 8},
      {"Circle3", {272, 88, 49, 41}, 41, 4}},
     {480, 224, 49, 49}},
    {144,
     {850, 288, 89, 51},
     {850, 400, 89, 52},
     {{"Circle1", {313, 350, 64, 52}, 52, 6},
      {"Circle2", {88, 438, 89, 64}, 64, 12},
      {"Circle3", {425, 138, 77, 64}, 64, 6}},
     {750, 350, 77, 77}},
};

void PrintTo(const FacesCase& c, std::ostream* os) {
    *os << c.dpi << " dpi";
}

class Faces : public ::testing::TestWithParam<FacesCase> {
protected:
    void SetUp() override {
        harness = std::make_unique<WindowHarness<FacesForm>>(
            QStringLiteral("Motamo"), QRect(0, 0, 1280, 1024), GetParam().dpi);
        form = &harness->open();
        ASSERT_EQ(form->scaling().measured(), GetParam().dpi == 96 ? 16 : 25);
    }
    QImage shot() const { return form->grab().toImage(); }
    QRect boxOf(const char* name) const {
        const Control* c = form->findControl(name);
        return {c->left(), c->top(), c->width(), c->height()};
    }
    std::unique_ptr<WindowHarness<FacesForm>> harness;
    FacesForm* form = nullptr;
};

// Every pixel of r in the shot, and the ring around it.
void expectPlainRectangle(const QImage& img, const QRect& r, const QColor& inside,
                          const QColor& around) {
    int wrong = 0;
    for (int y = r.top() - 1; y <= r.bottom() + 1; ++y)
        for (int x = r.left() - 1; x <= r.right() + 1; ++x) {
            const QColor want = r.contains(x, y) ? inside : around;
            if (img.pixelColor(x, y) != want && wrong++ < 3)
                ADD_FAILURE() << "at " << x << "," << y << ": "
                              << img.pixelColor(x, y).name().toStdString() << " instead of "
                              << want.name().toStdString();
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(Faces, TheBlueAndWhiteKeysArePlainRectanglesOfTheirColour) {
    const FacesCase& c = GetParam();
    const QColor face = colour::toQColor(colour::kButtonFace);
    ASSERT_EQ(boxOf("Blue"), c.blue);
    ASSERT_EQ(boxOf("Cream"), c.cream);
    expectPlainRectangle(shot(), c.blue, QColor(0, 0, 255), face);
    expectPlainRectangle(shot(), c.cream, QColor(255, 251, 240), face);

    // Held down, the key looks the same; released over it, it is a click.
    QWidget* key = form->findControl("Blue")->widget();
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(10, 10));
    expectPlainRectangle(shot(), c.blue, QColor(0, 0, 255), face);
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->clicks, 1);
}

TEST_P(Faces, TheCirclesAreOutlinedWithTheCrispOnePixelBlackPen) {
    const FacesCase& c = GetParam();
    const QImage img = shot();
    const QColor face = colour::toQColor(colour::kButtonFace);
    const QColor black(0, 0, 0), white(255, 255, 255);
    for (const auto& circle : c.circles) {
        SCOPED_TRACE(circle.name);
        ASSERT_EQ(boxOf(circle.name), circle.box);
        const QRect box = circle.box;
        // Only black, the white brush and the window's colour: no smoothing grey.
        QRect ink;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p == black)
                    ink |= QRect(x, y, 1, 1);
                else if (p != white && p != face)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << p.name().toStdString();
            }
        // The outline spans the diameter from the inset and touches top and bottom.
        EXPECT_EQ(ink,
                  QRect(box.left() + circle.inset, box.top(), circle.diameter, circle.diameter));
        // One pixel wide across the middle row and the middle column.
        const int midX = box.left() + circle.inset + circle.diameter / 2;
        const int midY = box.top() + circle.diameter / 2;
        int across = 0, down = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            across += img.pixelColor(x, midY) == black;
        for (int y = box.top(); y <= box.bottom(); ++y)
            down += img.pixelColor(midX, y) == black;
        EXPECT_EQ(across, 2);
        EXPECT_EQ(down, 2);
        EXPECT_EQ(img.pixelColor(midX, midY), white);
        EXPECT_EQ(img.pixelColor(box.topLeft()), face) << "corner outside the circle";
    }
    // The square, with the same pen, fills its box.
    ASSERT_EQ(boxOf("Square"), c.square);
    EXPECT_EQ(img.pixelColor(c.square.topLeft()), black);
    EXPECT_EQ(img.pixelColor(c.square.bottomRight()), black);
    EXPECT_EQ(img.pixelColor(c.square.topLeft() + QPoint(1, 1)), white);
}

INSTANTIATE_TEST_SUITE_P(Screens, Faces, ::testing::ValuesIn(kFaces), [](const auto& info) {
    return "Dpi" + std::to_string(int(info.param.dpi));
});

} // namespace
