// SPDX-License-Identifier: GPL-3.0-or-later
// The letters window by touch, as on an interactive whiteboard: a tap types its key,
// and a touch that slides off a key types nothing, as with the mouse. The fingers go
// through Qt's own touch path (touchscreen.h): a real touch device cannot be made on
// this machine (there is no /dev/uinput, and Xvfb has no touch input), so these
// offscreen tests are the proof.
#include "lettersfixture.h"
#include "speedbutton.h"
#include "touchscreen.h"

#include <QImage>
#include <optional>

namespace {

enum class By { Finger, Mouse };

class Touch : public LettersTest {
protected:
    void TearDown() override { touch_.reset(); }

    QWindow* win() const { return form->windowHandle(); }
    QPoint middleOf(const QWidget* w) const { return w->mapTo(form, w->rect().center()); }
    QPoint middleOfKey(char c) {
        QPushButton* k = keyFor(c);
        EXPECT_NE(k, nullptr) << "no key for " << c;
        return k ? middleOf(k) : QPoint(1, 1);
    }
    // A point of the window's own surface, right of the keys and left of the grey key.
    QPoint freePoint() const {
        const QPoint p(420, 200);
        EXPECT_EQ(form->childAt(p), form->surface());
        return p;
    }

    // Down at the first point, through the others, up at the last: a finger, or the
    // mouse with its left button.
    void stroke(By by, const std::vector<QPoint>& path) {
        if (by == By::Finger) {
            if (!touch_) touch_.emplace(win());
            touch_->land(0, path.front());
            for (std::size_t i = 1; i < path.size(); ++i)
                touch_->slide(0, path[i]);
            touch_->lift(0);
            return;
        }
        QTest::mousePress(win(), Qt::LeftButton, {}, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            QTest::mouseMove(win(), path[i]);
        QTest::mouseRelease(win(), Qt::LeftButton, {}, path.back());
    }
    void tap(By by, QPoint at) { stroke(by, {at}); }

    std::optional<TouchScreen> touch_;
};

const char* nameOf(By by) {
    return by == By::Finger ? "finger" : "mouse";
}

// A tap on each key of the model word, in turn, rebuilds it: the window turns red.
TEST_F(Touch, ATapOnEachLetterOfTheModelWordCompletesIt) {
    const char* const words[] = {"LAPIN", "BALLE", "LE CHAT."};
    for (By by : {By::Finger, By::Mouse})
        for (const char* word : words) {
            SCOPED_TRACE(std::string(nameOf(by)) + " " + word);
            touch_.reset();
            open();
            setModel(QString::fromLatin1(word));
            for (const char* c = word; *c; ++c) {
                tap(by, middleOfKey(*c));
                EXPECT_EQ(answer(), QString::fromLatin1(word, c - word + 1));
            }
            EXPECT_EQ(hint(), "");
            EXPECT_EQ(form->colour(), colour::kRed);
            EXPECT_EQ(form->grab().toImage().pixelColor(freePoint()), QColor(255, 0, 0));
        }
}

// The grey, white and blue keys answer a tap as a click; the answer zone takes a
// stroke that lands on it as a drag, selecting text for the blue key.
TEST_F(Touch, TheCorrectionKeysAnswerATap) {
    struct Row {
        const char* what;
        std::function<void(By)> keys;
        const char* answer;
    };
    const Row rows[] = {
        {"the grey key", [this](By by) { tap(by, middleOf(form->eraseKey()->widget())); }, "LA"},
        {"the white key", [this](By by) { tap(by, middleOf(form->newWordKey()->widget())); }, ""},
        {"a stroke from the answer's end up off the zone, then the blue key",
         [this](By by) {
             // The zone keeps the stroke that went down on it once it has slid off,
             // and a stroke that leaves it upwards selects up to its start.
             const QWidget* zone = form->answer()->widget();
             const QPoint end = zone->mapTo(form, QPoint(zone->width() - 4, zone->height() / 2));
             const QPoint above = zone->mapTo(form, QPoint(zone->width() - 4, -25));
             ASSERT_EQ(form->childAt(above), form->surface());
             stroke(by, {end, above});
             EXPECT_EQ(form->answer()->lineEdit()->selectedText(), "LAP");
             tap(by, middleOf(form->eraseSelectionKey()->widget()));
         },
         ""},
    };
    for (By by : {By::Finger, By::Mouse})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(nameOf(by)) + " " + r.what);
            touch_.reset();
            open();
            setModel("LAPIN");
            for (char c : {'L', 'A', 'P'})
                tap(by, middleOfKey(c));
            ASSERT_EQ(answer(), "LAP");
            r.keys(by);
            EXPECT_EQ(answer(), r.answer);
            EXPECT_EQ(hint(), "");
            EXPECT_TRUE(harness->platform.errors.empty());
        }
}

// A key types only when the touch that went down on it comes up on it: one that
// slides off types nothing, whatever it passes over, as with the mouse.
TEST_F(Touch, ATouchThatSlidesOffAKeyTypesNothing) {
    struct Row {
        const char* what;
        std::function<std::vector<QPoint>(By)> path;
        const char* answer;
    };
    // The model is "LA": an L typed would stay in the answer.
    const Row rows[] = {
        {"from L off to the free surface",
         [this](By) {
             return std::vector{middleOfKey('L'), freePoint()};
         },
         ""},
        {"from L onto A",
         [this](By) {
             return std::vector{middleOfKey('L'), middleOfKey('A')};
         },
         ""},
        {"from L across the grey key to the white key",
         [this](By) {
             return std::vector{middleOfKey('L'), middleOf(form->eraseKey()->widget()),
                                middleOf(form->newWordKey()->widget())};
         },
         ""},
        {"from the free surface across L",
         [this](By) {
             return std::vector{freePoint(), middleOfKey('L'), freePoint()};
         },
         ""},
        {"from the free surface across the model and the answer zones, after an L",
         [this](By by) {
             tap(by, middleOfKey('L'));
             return std::vector{freePoint(), middleOf(form->model()->widget()),
                                middleOf(form->answer()->widget()), freePoint()};
         },
         "L"},
        {"from L off to the free surface and back onto L",
         [this](By) {
             return std::vector{middleOfKey('L'), freePoint(), middleOfKey('L') + QPoint(3, 2)};
         },
         "L"},
        {"from the white key off to the free surface, after an L",
         [this](By by) {
             tap(by, middleOfKey('L'));
             return std::vector{middleOf(form->newWordKey()->widget()), freePoint()};
         },
         "L"},
    };
    for (By by : {By::Finger, By::Mouse})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(nameOf(by)) + " " + r.what);
            touch_.reset();
            open();
            setModel("LA");
            stroke(by, r.path(by));
            EXPECT_EQ(answer(), r.answer);
            EXPECT_EQ(hint(), "");
            // Nothing the touch passed over was selected.
            EXPECT_FALSE(form->answer()->lineEdit()->hasSelectedText());
            EXPECT_FALSE(form->model()->lineEdit()->hasSelectedText());
            EXPECT_EQ(form->colour(), colour::kButtonFace);
            EXPECT_TRUE(harness->platform.errors.empty());
        }
}

} // namespace
