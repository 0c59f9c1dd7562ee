// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps whatever the window system does to it (full screen, not
// minimised), how often it asks again, the window system chosen, and the still
// pointers shown on Wayland.
#include "pointer.h"
#include "program.h"
#include "windowframe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets the event loop handle what is waiting, without waiting for more.
void handleWaiting() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// A full-screen window kept by the keeper, on a clock that the test moves.
class KeptWindow : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        windowframe::keepOnScreen(*window_, [this] { return now_; });
        window_->showFullScreen();
        handleWaiting();
        ASSERT_TRUE(window_->isFullScreen());
    }

    // The window system drops full screen; returns whether the window asked for it
    // again.
    bool dropFullScreen() {
        window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
        EXPECT_FALSE(window_->isFullScreen());
        handleWaiting();
        return window_->isFullScreen();
    }

    std::unique_ptr<QWidget> window_;
    qint64 now_ = 1000;
};

TEST_F(KeptWindow, FullScreenDroppedIsAskedForAgain) {
    EXPECT_TRUE(dropFullScreen());
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(KeptWindow, MinimisedComesBackFullScreen) {
    window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
    handleWaiting();
    EXPECT_FALSE(window_->isMinimized());
    EXPECT_TRUE(window_->isFullScreen());
}

// A window system that keeps taking full screen away is asked again only so often
// within a spell; once the spell has passed it is asked again.
TEST_F(KeptWindow, AsksAgainOnlySoOftenWithinASpell) {
    int asked = 0;
    for (int drop = 0; drop < 10; ++drop) {
        if (dropFullScreen()) ++asked;
        now_ += 100;
    }
    EXPECT_EQ(asked, windowframe::kAsksPerSpell);
    EXPECT_FALSE(window_->isFullScreen());

    now_ += windowframe::kSpellMs;
    window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
    window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    handleWaiting();
    EXPECT_TRUE(window_->isFullScreen());
}

// Asks spread out more widely than the limit are all made.
TEST_F(KeptWindow, AsksSpreadOverTimeAreAllMade) {
    for (int drop = 0; drop < 3 * windowframe::kAsksPerSpell; ++drop) {
        EXPECT_TRUE(dropFullScreen()) << "drop " << drop;
        now_ += windowframe::kSpellMs / windowframe::kAsksPerSpell + 1;
    }
}

// A window that was never full screen keeps the state it was given.
TEST(KeepOnScreen, AWindowNeverFullScreenStaysAsShown) {
    QWidget window;
    windowframe::keepOnScreen(window, [] { return qint64(0); });
    window.setGeometry(10, 10, 200, 100);
    window.show();
    handleWaiting();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), QRect(10, 10, 200, 100));
}

// The hourglass as a still picture: the theme's first picture of it.
TEST(StillPointer, TheHourglassIsAStillPictureOfTheTheme) {
    for (const int size : {24, 48}) {
        const QCursor still = pointer::still(Qt::WaitCursor, "Adwaita", size);
        ASSERT_EQ(still.shape(), Qt::BitmapCursor) << size;
        const QImage picture = still.pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(still.hotSpot()));
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) ++drawn;
        EXPECT_GT(drawn, size * size / 8) << "a picture with almost nothing drawn";
    }
}

TEST(StillPointer, ShapesThatAreNeverAnimatedStayShapes) {
    for (const Qt::CursorShape shape : {Qt::ArrowCursor, Qt::IBeamCursor, Qt::PointingHandCursor})
        EXPECT_EQ(pointer::still(shape, "Adwaita", 24).shape(), shape);
}

// Never the animated pointer: where no picture can be had, the arrow.
TEST(StillPointer, WithoutAPictureTheArrow) {
    EXPECT_EQ(pointer::still(Qt::WaitCursor, "Adwaita", 0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(pointer::still(Qt::WaitCursor, "Adwaita", -24).shape(), Qt::ArrowCursor);
    EXPECT_EQ(pointer::still(Qt::BusyCursor, "Adwaita", 0).shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

// The window system chosen from the environment, with the environment put back.
struct PlatformCase {
    const char* name;
    const char* requested; // QT_QPA_PLATFORM, or null
    const char* display;   // DISPLAY, or null
    const char* wayland;   // WAYLAND_DISPLAY, or null
    const char* chosen;    // QT_QPA_PLATFORM afterwards, or null
};

class PlatformChoice : public testing::TestWithParam<PlatformCase> {
protected:
    void SetUp() override {
        for (const char* v : kVariables)
            saved_.push_back({v, qEnvironmentVariableIsSet(v), qgetenv(v)});
    }
    void TearDown() override {
        for (const Saved& s : saved_)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }
    static void setOrUnset(const char* name, const char* value) {
        value ? qputenv(name, value) : qunsetenv(name);
    }

private:
    static constexpr const char* kVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

TEST_P(PlatformChoice, FollowsTheDisplaysGiven) {
    const PlatformCase& c = GetParam();
    setOrUnset("QT_QPA_PLATFORM", c.requested);
    setOrUnset("DISPLAY", c.display);
    setOrUnset("WAYLAND_DISPLAY", c.wayland);
    program::choosePlatform();
    if (c.chosen)
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
    else
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

INSTANTIATE_TEST_SUITE_P(
    , PlatformChoice,
    testing::Values(PlatformCase{"BothGiven", nullptr, ":0", "wayland-0", "xcb;wayland"},
                    PlatformCase{"XAlone", nullptr, ":0", nullptr, "xcb"},
                    PlatformCase{"WaylandAlone", nullptr, nullptr, "wayland-0", nullptr},
                    PlatformCase{"EmptyDisplay", nullptr, "", "wayland-0", nullptr},
                    PlatformCase{"NeitherGiven", nullptr, nullptr, nullptr, nullptr},
                    PlatformCase{"AskedForWayland", "wayland", ":0", "wayland-0", "wayland"},
                    PlatformCase{"AskedForX", "xcb", nullptr, "wayland-0", "xcb"}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

} // namespace
