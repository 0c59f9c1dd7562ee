// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real error box while an error comes back every second: a letter in
// the seconds box makes every seconds tick fail. One box stays open, however long
// the ticks go on, and nothing piles up behind it.
#include "boxes.h"
#include "bubbleswindow.h"
#include "edit.h"
#include "qtplatform.h"
#include "virtualclock.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDay = VirtualClock::kDayMs;
const QString kError = QString::fromUtf8("'a' n'est pas une valeur entière correcte.");

// The programs' platform, error box included, with the test's clock and screen.
class ClockedQtPlatform : public QtPlatform {
public:
    ClockedQtPlatform() : QtPlatform(QStringLiteral("Bullico")) {}

    TimerService& timers() override { return clock; }
    TimeOfDay timeOfDay() override { return clock.timeOfDay(); }
    QRect screenGeometry() override { return {0, 0, 640, 480}; }
    double screenDpiY() override { return 96; }
    void showError(QWidget* window, const QString& title, const QString& text) override {
        ++calls;
        QtPlatform::showError(window, title, text);
    }

    VirtualClock clock;
    std::int64_t calls = 0;
};

// Watches every message box that is shown: how many are on screen at once, and how
// deeply their event loops nest. A second box is closed again at once, so that a
// pile-up fails the test instead of waiting for a click.
class BoxWatch : public QObject {
public:
    BoxWatch() { qApp->installEventFilter(this); }
    ~BoxWatch() override { qApp->removeEventFilter(this); }

    int shown = 0;
    int onScreen = 0;
    int maxOnScreen = 0;
    int maxDepth = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* box = qobject_cast<QMessageBox*>(o);
        if (!box) return false;
        if (e->type() == QEvent::Show) {
            ++shown;
            maxOnScreen = std::max(maxOnScreen, ++onScreen);
            // The box's own loop runs one level above the loop that opened it.
            maxDepth = std::max(maxDepth, QThread::currentThread()->loopLevel() + 1);
            if (onScreen > 1) QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        } else if (e->type() == QEvent::Hide) {
            --onScreen;
        }
        return false;
    }
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

void closeBox(QMessageBox* box) {
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
}

class RealErrorBox : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<mouse::BubblesWindow>(platform);
        form->showOnScreen();
        QApplication::setActiveWindow(form.get());
        QLineEdit* seconds = form->seconds()->lineEdit();
        seconds->selectAll();
        seconds->insert(QStringLiteral("a"));
        ASSERT_EQ(platform.calls, 0) << "'a' is not the limit: typing it shows nothing";
    }

    ClockedQtPlatform platform;
    std::unique_ptr<mouse::BubblesWindow> form;
};

TEST_F(RealErrorBox, ADayOfFailingTicksKeepsOneBox) {
    BoxWatch watch;
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    long residentBefore = 0;
    bool ranInside = false;
    // Runs in the first box's own event loop, as the ticks would in the program.
    QTimer::singleShot(0, [&] {
        ranInside = true;
        EXPECT_EQ(platform.openBoxes(), 1);
        EXPECT_EQ(platform.calls, 1);
        residentBefore = residentKb();
        platform.clock.advance(kDay);
        EXPECT_EQ(platform.calls, 1 + 86400) << "every tick raised the error";
        EXPECT_EQ(platform.openBoxes(), 1);
        EXPECT_EQ(watch.shown, 1);
        EXPECT_EQ(watch.maxOnScreen, 1);
        EXPECT_EQ(watch.maxDepth, 1);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore + 1);
        EXPECT_LT(residentKb() - residentBefore, 16 * 1024) << "kB more after a day";
        EXPECT_EQ(form->seconds()->lineEdit()->text(), "a");
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), kError);
        EXPECT_EQ(box->windowTitle(), "Bullico");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        closeBox(box);
    });
    // The first tick, one second on, opens the box.
    platform.clock.advance(1000 + kDay);
    EXPECT_TRUE(ranInside);
    EXPECT_EQ(platform.openBoxes(), 0);
    EXPECT_EQ(watch.onScreen, 0);

    // With the box closed the error is shown again at the next tick.
    bool reopened = false;
    QTimer::singleShot(0, [&] {
        reopened = true;
        EXPECT_EQ(platform.openBoxes(), 1);
        closeBox(openBox());
    });
    platform.clock.advance(1000);
    EXPECT_TRUE(reopened);
    EXPECT_EQ(watch.shown, 2);
    EXPECT_EQ(watch.maxOnScreen, 1);
}

// Only a repeat of the same text is held back: another error opens its own box
// over the first, which is what the watch above would have seen.
TEST_F(RealErrorBox, AnotherErrorStillOpensItsOwnBox) {
    BoxWatch watch;
    bool second = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            second = true;
            EXPECT_EQ(platform.openBoxes(), 2);
            EXPECT_EQ(openBox()->text(), "autre chose.");
            closeBox(openBox());
        });
        form->dispatcher().showError(QStringLiteral("autre chose"));
        EXPECT_EQ(platform.openBoxes(), 1);
        closeBox(openBox());
    });
    platform.clock.advance(1000);
    EXPECT_TRUE(second);
    EXPECT_EQ(watch.shown, 2);
    EXPECT_EQ(watch.maxDepth, 2);
    EXPECT_EQ(platform.openBoxes(), 0);
}

} // namespace
