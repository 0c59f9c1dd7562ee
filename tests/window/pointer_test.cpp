// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's routing with a button held, by the mouse and by a finger on a touch
// screen (touchscreen.h: Qt's own touch path; a real touch device cannot be made on
// this machine, which has no /dev/uinput and whose Xvfb has no touch input).
#include "testform.h"
#include "touchscreen.h"
#include "windowfixture.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The moves with a button held that reach a widget, as it sees them. (Qt sends the
// moves with no button itself, one of them before a finger's press.)
class MoveSpy : public QObject {
public:
    struct Move {
        Qt::MouseEventSource source;
        const QPointingDevice* device;
        bool outside; // the point lies off the widget
    };
    explicit MoveSpy(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    std::vector<Move> moves;
    bool anyOutside() const {
        return std::any_of(moves.begin(), moves.end(), [](const Move& m) { return m.outside; });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseMove) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() != Qt::NoButton)
            moves.push_back({m->source(), m->pointingDevice(),
                             !widget_->rect().contains(m->position().toPoint())});
        return false;
    }

private:
    QWidget* widget_;
};

enum class By { Mouse, RightButton, Finger };

class Pointer : public ::testing::Test {
protected:
    void SetUp() override { form = &harness.open(); }
    void TearDown() override { touch_.reset(); }

    QWindow* win() const { return form->windowHandle(); }
    QPoint onWindow(QPoint onSurface) const { return form->surface()->mapTo(form, onSurface); }
    bool called(const std::string& name) const {
        return std::find(form->calls.begin(), form->calls.end(), name) != form->calls.end();
    }

    // Down at the first point of the surface, through the others, up at the last.
    void stroke(By by, const std::vector<QPoint>& path) {
        if (by == By::Finger) {
            if (!touch_) touch_.emplace(win());
            touch_->land(0, onWindow(path.front()));
            for (std::size_t i = 1; i < path.size(); ++i)
                touch_->slide(0, onWindow(path[i]));
            touch_->lift(0);
            return;
        }
        const Qt::MouseButton button = by == By::Mouse ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(win(), button, {}, onWindow(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i)
            QTest::mouseMove(win(), onWindow(path[i]));
        QTest::mouseRelease(win(), button, {}, onWindow(path.back()));
    }

    WindowHarness<TestForm> harness{QStringLiteral("Motamo")};
    TestForm* form = nullptr;
    std::optional<TouchScreen> touch_;
};

// Places on the test window's surface.
constexpr QPoint kFree{215, 150};
constexpr QPoint kCircle{215, 215}; // the circle alone
constexpr QPoint kSpeedButton{428, 116};
constexpr QPoint kRightOfB{340, 262}; // free, beside button B
constexpr QPoint kSquareUnderB{280, 262};

// A move that the window sends on to an element, the one a held button went down on or
// the one a finger passes over, is the original move: the same source and device. The
// element a left button or a finger went down on keeps the moves off it; only the
// elements with a move handler also hear a finger pass over them.
TEST_F(Pointer, ForwardedMovesKeepTheirSourceAndDevice) {
    struct Row {
        const char* what;
        By by;
        std::vector<QPoint> path;
        bool circleMoved;       // its move handler ran
        std::string keeps = {}; // the element that hears the moves off it
    };
    const Row rows[] = {
        {"the left button from the circle off to the free surface",
         By::Mouse,
         {kCircle, kFree},
         true,
         "Shape1"},
        {"the left button from the free surface across the circle",
         By::Mouse,
         {kFree, kCircle, kFree},
         false},
        {"the right button from the free surface across the circle",
         By::RightButton,
         {kFree, kCircle, kFree},
         true},
        {"a finger from the circle off to the free surface",
         By::Finger,
         {kCircle, kFree},
         true,
         "Shape1"},
        {"a finger from the free surface across the circle",
         By::Finger,
         {kFree, kCircle, kFree},
         true},
        {"a finger from the speed button across the circle",
         By::Finger,
         {kSpeedButton, kCircle, kFree},
         true,
         "SpeedButton1"},
        {"a finger from the free surface across button B",
         By::Finger,
         {kRightOfB, kSquareUnderB},
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        touch_.reset();
        form = &harness.open();
        MoveSpy circle(form->circle->widget());
        MoveSpy speedButton(form->speedButton->widget());
        const bool finger = r.by == By::Finger;
        stroke(r.by, r.path);

        EXPECT_EQ(called("Shape1MouseMove"), r.circleMoved);
        // The square, which button B covers there, hears nothing through it.
        EXPECT_EQ(called("Shape2MouseMove"), false);
        EXPECT_EQ(circle.moves.empty(), !r.circleMoved);
        for (const MoveSpy* spy : {&circle, &speedButton})
            for (const MoveSpy::Move& m : spy->moves) {
                EXPECT_EQ(m.source,
                          finger ? Qt::MouseEventSynthesizedByQt : Qt::MouseEventNotSynthesized);
                EXPECT_EQ(m.device->type(), finger ? QInputDevice::DeviceType::TouchScreen
                                                   : QInputDevice::DeviceType::Mouse);
            }
        EXPECT_EQ(circle.anyOutside(), r.keeps == "Shape1");
        EXPECT_EQ(speedButton.anyOutside(), r.keeps == "SpeedButton1");
        EXPECT_TRUE(harness.platform.errors.empty());
    }
}

} // namespace
