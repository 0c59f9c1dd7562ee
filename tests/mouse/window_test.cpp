// SPDX-License-Identifier: GPL-3.0-or-later
// The bubbles window as it starts, its pointers, scrolling, keyboard, info panel,
// and how the pointer reaches the bubbles.
#include "apperror.h"
#include "bubblesfixture.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {

using Window = BubblesTest;

// The default screen is too narrow for the controls but high enough, so only the horizontal bar is
// there at the start. An extent of 0 means there is nothing to scroll, not just a hidden bar.
TEST_F(Window, StartsWithoutAVerticalScrollBar) {
    EXPECT_FALSE(form->scrollView().verticalBarShown());
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
    EXPECT_EQ(form->scrollView().verticalExtent(), 0);
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Window, ControlsStartAtTheirPlacesWithTheirTexts) {
    // The rectangle is left, top, width and height in the form's own coordinates, compared before
    // any timer has moved a bubble.
    struct Row {
        const char* name;
        QRect rect;
        bool visible;
        const char* text; // edit text or button caption; nullptr for bubbles and the panel
    };
    const Row rows[] = {
        {"Shape7", {480, 224, 49, 49}, true, nullptr},
        {"Shape8", {200, 224, 41, 33}, true, nullptr},
        {"Shape10", {56, 280, 57, 41}, true, nullptr},
        {"Shape12", {272, 88, 49, 41}, true, nullptr},
        {"Edit1", {608, 0, 33, 25}, true, "20"},
        {"Edit2", {96, 104, 65, 33}, false, "0"},
        {"Edit3", {568, 0, 33, 25}, true, "0"},
        {"Edit4", {0, 0, 49, 25}, true, "4000"},
        {"Button1", {256, 0, 57, 33}, true, "infos"},
        {"Button2", {328, 0, 233, 33}, true, "ne plus voir les boutons et les infos"},
        {"Memo1", {48, 32, 561, 401}, false, nullptr},
    };
    // The row count is asserted first because the loop uses one index for both lists. A control
    // added to the window needs its row at the same position here.
    ASSERT_EQ(form->controls().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const Control* c = form->controls()[i].get();
        EXPECT_EQ(c->name(), r.name) << "layout order";
        EXPECT_EQ(QRect(c->left(), c->top(), c->width(), c->height()), r.rect);
        EXPECT_EQ(c->visible(), r.visible);
        if (auto* e = dynamic_cast<const Edit*>(c); e && r.text) {
            EXPECT_EQ(text(e), QString::fromUtf8(r.text));
        }
        if (auto* b = dynamic_cast<const Button*>(c); b && r.text) {
            EXPECT_EQ(b->pushButton()->text(), QString::fromUtf8(r.text));
            // The whole caption fits in the button.
            EXPECT_LE(QFontMetrics(b->widget()->font()).horizontalAdvance(b->pushButton()->text()),
                      r.rect.width() - 8);
        }
    }
    // This asks more than the visible flag above: the touch counter must not have appeared even
    // for a moment while the window was built.
    EXPECT_FALSE(form->touches()->everShown());
}

TEST_F(Window, BubblesAreWhiteAndOnlyShape7IsASquare) {
    for (const Shape* s : bubbles()) {
        SCOPED_TRACE(s->name());
        EXPECT_EQ(s->brush(), colour::kWhite);
        // The shape tells as much as the colour, because a touch makes the square round as well as
        // red.
        EXPECT_EQ(s->shape(), s == form->squareBubble() ? ShapeKind::Rectangle : ShapeKind::Circle);
    }
}

TEST_F(Window, BoxColours) {
    // The two coloured boxes are the ones that change the pace on a double-click, cyan to lengthen
    // the periods and yellow to shorten them. The other two keep the plain window colour.
    const QColor window = colour::toQColor(colour::kWindow);
    EXPECT_EQ(form->timeLimit()->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(form->seconds()->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(form->pauseDisplay()->lineEdit()->palette().color(QPalette::Base), window);
    EXPECT_EQ(form->touches()->lineEdit()->palette().color(QPalette::Base), window);
}

// What the screen shows of the bubbles: circles are the largest circle centred in
// their box, with the window's colour in the corners; the square fills its box.
TEST_F(Window, BubblesAreDrawnInTheirBoxes) {
    const QImage shot = form->grab().toImage();
    const QColor face = colour::toQColor(colour::kButtonFace);
    // Reads a pixel by its offset in the bubble's box. The grab is in window coordinates, so the
    // point has to go through toWindow().
    auto at = [&](const Shape* s, int x, int y) {
        return QColor(shot.pixel(toWindow({s->left() + x, s->top() + y})));
    };
    // Accepts any pixel with all three channels under 128, so an outline blended with its
    // surroundings still counts as drawn.
    auto dark = [](QColor c) { return c.red() < 128 && c.green() < 128 && c.blue() < 128; };
    struct Row {
        const Shape* s;
        int diameter;
        int inset; // where the circle starts along the box's longer side
    };
    // The diameter is the box's shorter side and the inset half of what is left of the longer one.
    // Shape8 is 41 by 33, so 33 and (41 - 33) / 2 = 4; Shape10 is 57 by 41, so 41 and 8.
    const Row circles[] = {
        {form->smallBubble(), 33, 4}, {form->largeBubble(), 41, 8}, {form->mediumBubble(), 41, 4}};
    for (const Row& r : circles) {
        SCOPED_TRACE(r.s->name());
        const int mid = r.inset + r.diameter / 2;
        EXPECT_EQ(at(r.s, mid, r.diameter / 2), QColor(Qt::white));
        EXPECT_EQ(at(r.s, 1, 1), face) << "corner outside the circle";
        // The pixel just before the inset must be background and the one at the inset outline,
        // which pins the circle's left edge to one pixel.
        EXPECT_EQ(at(r.s, r.inset - 1, r.diameter / 2), face) << "left of the circle";
        EXPECT_TRUE(dark(at(r.s, mid, 0))) << "outline at the top";
        EXPECT_TRUE(dark(at(r.s, mid, r.diameter - 1))) << "outline at the bottom";
        EXPECT_TRUE(dark(at(r.s, r.inset, r.diameter / 2))) << "outline at the left";
    }
    EXPECT_EQ(at(form->squareBubble(), 0, 0), QColor(Qt::black));
    // 48 is the last pixel of the 49 wide box. With (1, 1) already white, the outline is one pixel
    // thick.
    EXPECT_EQ(at(form->squareBubble(), 48, 48), QColor(Qt::black));
    EXPECT_EQ(at(form->squareBubble(), 1, 1), QColor(Qt::white)) << "a square fills its corners";
}

TEST_F(Window, InfoPanelHoldsItsFortyTwoLines) {
    // The panel is not opened in this test. The text is read through textEdit(), while
    // startup_test goes through widget() to see the document still empty before the first showing.
    const QTextDocument* doc = form->infoPanel()->textEdit()->document();
    ASSERT_EQ(doc->blockCount(), 42);
    const std::pair<int, const char*> fixed[] = {
        {1, "infos"},
        {8, ""},
        {9, "bullico"},
        {10, "programme pour les petits(3-4ans)  sans que l'enseignant soit présent"},
        {11, "Je pense que pour profiter rapidement des programmes où il faut cliquer ,"},
        {12, "il faut d'abord que l'enfant ait compris que bouger la souris sert à quelque chose"},
        {13, "Commencer par des programmes où il faut cliquer prend trop de temps à "},
        {14, "l'enseignant qui passe son temps à \"réparer les clics non désirés\""},
        {15, ""},
        {16, "descriptif"},
        {17, "4 bulles bougent sur l'écran "},
        {18, "elles se colorient quand la souris passe dessus"},
        {19, "quand toutes les bulles sont coloriées l'écran devient tout vert"},
        {20,
         "au bout de 5secondes d'écran vert toutes les bulles et l'écran redeviennent à l'état "},
        {21, "initial"},
        {22, "options "},
        {23, "possibilités"},
        {24, "1----> de régler le temps pour faire l'exercice (20s par défaut)"},
        {25, "ce temps  diminue à chaque réussite mais peut se changer au clavier "},
        {26,
         "2---->de régler la période pendant laquelle les bulles sont immobiles entre 4 et 8s "},
        {27, "par défaut suivant les bulles"},
        {28, "double click sur la zone jaune cet intervalle diminue jusqu'à 1s"},
        {29, "double click sur la zone bleue cet intervalle augmente jusqu'à immobilité"},
        {30, ""},
        {31, "3 ---->pas de possibilité de sortir du jeu sauf combinaison alt F4 au clavier"},
        {32, ""},
        {34, "216ko"},
        {35, "nécessite Windows 3.1et 286 au minimum"},
        {36, ""},
        {37, "Remarque: quand l'enfant met moins de 10s à recouvrir les bulles il est mûr pour "},
        {38, "cliquer..."},
        {39, ""},
        {40, ""},
        {41, ""},
        {42, ""},
    };
    // Blocks count from 0, hence line - 1.
    for (const auto& [line, expected] : fixed)
        EXPECT_EQ(doc->findBlockByNumber(line - 1).text(), QString::fromUtf8(expected))
            << "line " << line;
    for (int line = 2; line <= 7; ++line)
        EXPECT_FALSE(doc->findBlockByNumber(line - 1).text().isEmpty());
    EXPECT_TRUE(doc->findBlockByNumber(32).text().contains("Qt"));
    EXPECT_EQ(form->infoPanel()->textEdit()->verticalScrollBar()->value(), 0)
        << "shown from line 1";
}

TEST_F(Window, TimersStartWithTheirPeriods) {
    struct Row {
        const Timer* t;
        const char* name;
        int interval;
        bool enabled;
    };
    const Row rows[] = {
        {form->mediumJumps(), "Timer1", 7000, true},  {form->largeJumps(), "Timer3", 5000, true},
        {form->squareJumps(), "Timer4", 4000, true},  {form->smallJumps(), "Timer5", 6000, true},
        {form->celebration(), "Timer6", 5000, false}, {form->secondsTick(), "Timer7", 1000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.t, nullptr);
        EXPECT_EQ(r.t->interval(), r.interval);
        EXPECT_EQ(r.t->enabled(), r.enabled);
        // At the start, enabled and running agree. They can differ later, when a period is 0 or
        // the system refuses a timer.
        EXPECT_EQ(r.t->running(), r.enabled);
    }
    // Six timers exist, but the celebration timer waits for a success, so five run.
    EXPECT_EQ(platform.clock.running(), 5);
    EXPECT_EQ(platform.clock.nextDue(1000), 1000)
        << "the first seconds tick, one period after building";
}

TEST_F(Window, FocusStartsInTheTimeLimitBoxWithItsTextSelected) {
    // With the whole text selected, the first key typed replaces the limit instead of adding to
    // it.
    EXPECT_EQ(QApplication::focusWidget(), form->timeLimit()->lineEdit());
    EXPECT_EQ(form->timeLimit()->lineEdit()->selectedText(), "20");
}

// The first key the teacher presses replaces the limit.
TEST_F(Window, FirstKeyReplacesTheLimit) {
    struct Row {
        Qt::Key key;
        const char* limit;
        const char* error;
    };
    // The key 1 alone leaves 10 in the box: the window rewrites that text itself, so the box does
    // not always hold what was typed. The letter stays in the box and raises one error.
    const Row rows[] = {
        {Qt::Key_5, "5", nullptr},
        {Qt::Key_1, "10", nullptr},
        {Qt::Key_A, "a", "'a' n'est pas une valeur entière correcte."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limit);
        open();
        // Errors are kept by the platform, not by the window, so they are cleared to count only
        // what this key causes.
        platform.errors.clear();
        key(r.key);
        EXPECT_EQ(text(form->timeLimit()), r.limit);
        if (r.error)
            EXPECT_EQ(errorTexts(), QStringList{QString::fromUtf8(r.error)});
        else
            EXPECT_TRUE(platform.errors.empty());
    }
}

TEST_F(Window, ActivationRunsOnceAtStartAndNotOnReturn) {
    // The 7 serves as a mark: if activation ran again on return, it would be overwritten with 20.
    replaceText(form->timeLimit(), "7");
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(text(form->timeLimit()), "7");
    // What the activation does, on a window shown for the first time: it sets the
    // limit to "20", whatever the box held before.
    mouse::BubblesWindow fresh(platform);
    // The text is set before the window is shown, so the 20 read afterwards can only have been
    // written by the showing.
    fresh.timeLimit()->lineEdit()->setText("7");
    fresh.showOnScreen();
    EXPECT_EQ(text(fresh.timeLimit()), "20");
}

TEST_F(Window, PointerShapes) {
    struct Row {
        const char* what;
        const QWidget* w;
        Qt::CursorShape shape;
    };
    // Several controls are made of more than one widget. The info panel has three rows because its
    // text area has its own cursor, apart from its frame and scroll bar.
    const Row rows[] = {
        {"surface", form->surface(), Qt::WaitCursor},
        {"Shape7", form->squareBubble()->widget(), Qt::WaitCursor},
        {"Shape8", form->smallBubble()->widget(), Qt::WaitCursor},
        {"Shape10", form->largeBubble()->widget(), Qt::WaitCursor},
        {"Shape12", form->mediumBubble()->widget(), Qt::WaitCursor},
        {"Edit1", form->timeLimit()->widget(), Qt::IBeamCursor},
        {"Edit3", form->seconds()->widget(), Qt::IBeamCursor},
        {"Edit4", form->pauseDisplay()->widget(), Qt::IBeamCursor},
        {"Button1", form->infoButton()->widget(), Qt::ArrowCursor},
        {"Button2", form->hideButton()->widget(), Qt::ArrowCursor},
        {"Memo1 frame", form->infoPanel()->widget(), Qt::ArrowCursor},
        {"Memo1 scroll bar", form->infoPanel()->textEdit()->verticalScrollBar(), Qt::ArrowCursor},
        {"Memo1 text", form->infoPanel()->textEdit()->viewport(), Qt::IBeamCursor},
        {"horizontal scroll bar", form->scrollView().horizontalBar(), Qt::ArrowCursor},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.w->cursor().shape(), r.shape) << r.what;
}

// On a 640-wide screen the time-limit box ends at 641: a bar from the start.
TEST_F(Window, HorizontalRangeFollowsTheControls) {
    // 641 is the right edge of the time-limit box, 608 + 33.
    EXPECT_EQ(form->scrollView().horizontalRange(), 641);
    EXPECT_TRUE(form->scrollView().horizontalBar()->isVisible());
    EXPECT_EQ(form->scrollView().horizontalExtent(), 641 - form->scrollView().clientRect().width());
    // The client area is 640 wide, so 641 - 640 = 1 is also the furthest the view can scroll.
    EXPECT_EQ(form->scrollView().horizontalPosition(), 1)
        << "the focused time-limit box is scrolled into view";

    // Recomputes the range from the bubbles' present places. It never falls below 641, because the
    // time-limit box does not move.
    auto widest = [&] {
        int r = 641;
        for (const Shape* s : bubbles())
            r = std::max(r, s->left() + s->width());
        return r;
    };
    // A bubble passes 641 only when it lands far to the right: Shape10, 57 wide, needs a left
    // above 584. The flags make sure that the run saw both a wider range and its return.
    bool grew = false, shrankBack = false;
    for (int t = 0; t < 300; ++t) {
        platform.clock.advance(1000);
        // An assertion here ends the run at the first wrong second, so that one mistake is not
        // reported hundreds of times.
        ASSERT_EQ(form->scrollView().horizontalRange(), widest()) << "at " << platform.clock.now();
        ASSERT_EQ(form->scrollView().horizontalExtent(),
                  form->scrollView().horizontalRange() - form->scrollView().clientRect().width());
        if (form->scrollView().horizontalRange() > 641)
            grew = true;
        else if (grew)
            shrankBack = true;
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(shrankBack);
}

class WideWindow : public BubblesTest {
protected:
    // No bubble can reach the edge of this screen: the largest left is 599 and the widest bubble
    // 57, which makes 656 of 1024.
    WideWindow() : BubblesTest({0, 0, 1024, 768}) {}
};

TEST_F(WideWindow, HasNoScrollBarAtAll) {
    // A minute is long enough for every bubble to jump several times, the slowest one every 7
    // seconds.
    for (int t = 0; t < 60; ++t) {
        EXPECT_FALSE(form->scrollView().horizontalBar()->isVisible());
        EXPECT_EQ(form->scrollView().horizontalPosition(), 0);
        platform.clock.advance(1000);
    }
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
}


TEST_F(Window, InfoAndHideButtons) {
    struct Step {
        const char* button;
        bool memo, info, hide;
    };
    // The repeated Button1 shows that it opens the panel and does not toggle it. The second run
    // uses Button2 with the panel still closed.
    const std::vector<std::vector<Step>> runs = {
        {{"Button1", true, true, true},
         {"Button1", true, true, true},
         {"Button2", false, false, false}},
        {{"Button2", false, false, false}},
    };
    for (const auto& run : runs) {
        open();
        for (const Step& s : run) {
            SCOPED_TRACE(std::string("after ") + s.button);
            click(*form->control<Button>(s.button));
            EXPECT_EQ(form->infoPanel()->visible(), s.memo);
            EXPECT_EQ(form->infoButton()->visible(), s.info);
            EXPECT_EQ(form->hideButton()->visible(), s.hide);
        }
        EXPECT_EQ(form->colour(), colour::kButtonFace);
        EXPECT_EQ(text(form->touches()), "0");
        // Neither button touches the timers: the same five run as at the start.
        EXPECT_EQ(platform.clock.running(), 5);
    }
    // Withdrawn for good: the info button cannot be reached any more.
    EXPECT_FALSE(reachablePoint(*form->infoButton()).has_value());
}

TEST_F(Window, OpenInfoPanelCoversTheBubbles) {
    click(*form->infoButton());
    for (const Shape* s : bubbles()) {
        // No free pixel may be left on any bubble. The pointer is then moved over each centre all
        // the same, to show that the panel takes the moves.
        EXPECT_FALSE(reachablePoint(*s).has_value()) << s->name();
        moveTo({s->left() + s->width() / 2, s->top() + s->height() / 2});
    }
    EXPECT_EQ(redCount(), 0);
    EXPECT_EQ(text(form->touches()), "0");
    // Once the panel is gone, the same kind of move touches a bubble, so the zero above was due to
    // the cover.
    click(*form->hideButton());
    pass(form->largeBubble());
    EXPECT_EQ(form->largeBubble()->brush(), colour::kRed);
}

// Tab and Shift+Tab cycle through the visible tab stops.
TEST_F(Window, TabCycle) {
    struct Run {
        const char* opening; // button clicked first, or nullptr
        std::vector<const char*> cycle;
    };
    // The second cycle starts at Button1 because the click gives it the focus. Tab leaves Memo1
    // for Edit1, so the panel does not keep the key for itself.
    const Run runs[] = {
        {nullptr, {"Edit1", "Edit3", "Edit4", "Button1", "Button2"}},
        {"Button1", {"Button1", "Button2", "Memo1", "Edit1", "Edit3", "Edit4"}},
    };
    for (const Run& r : runs) {
        open();
        if (r.opening) click(*form->control<Button>(r.opening));
        const std::size_t n = r.cycle.size();
        std::size_t at = 0;
        for (bool forward : {true, false})
            for (std::size_t i = 0; i <= n; ++i) {
                SCOPED_TRACE(std::string(forward ? "Tab " : "Shift+Tab ") + std::to_string(i));
                EXPECT_EQ(QApplication::focusWidget(), form->findControl(r.cycle[at])->widget())
                    << r.cycle[at];
                // The first step of each direction is skipped, as no key of that direction has
                // been pressed yet. Stops that are not edits give null here.
                if (auto* e = form->control<Edit>(r.cycle[at]); e && i > 0) {
                    EXPECT_EQ(e->lineEdit()->selectedText(), e->lineEdit()->text())
                        << "whole text selected";
                }
                key(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                at = forward ? (at + 1) % n : (at + n - 1) % n;
            }
    }
}

TEST_F(Window, HideButtonHidingItselfLeavesTheFocusToTheWindow) {
    click(*form->hideButton());
    EXPECT_FALSE(form->hideButton()->visible());
    // The focus does not jump to another control when its holder disappears; the next Tab starts
    // from the window and reaches Edit1.
    EXPECT_EQ(QApplication::focusWidget(), form);
    // Both buttons and the panel are gone, so three stops remain and the fourth name checks the
    // wrap.
    const char* cycle[] = {"Edit1", "Edit3", "Edit4", "Edit1"};
    for (const char* name : cycle) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->findControl(name)->widget()) << name;
    }
}

TEST_F(Window, ArrowKeysAndSpaceOnTheButtons) {
    form->infoButton()->widget()->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        const char* focus;
    };
    // The steps are a chain, each starting where the one before ended. Up from Button1 goes to the
    // stop before it, although that is an edit box.
    const Step steps[] = {
        {Qt::Key_Right, "Button2"}, {Qt::Key_Left, "Button1"}, {Qt::Key_Up, "Edit4"}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(QApplication::focusWidget(), form->findControl(s.focus)->widget()) << s.focus;
    }
    // The chain above ended on Edit4, so the focus is put back before Space is tried.
    form->infoButton()->widget()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(form->infoPanel()->visible());
    form->hideButton()->widget()->setFocus(Qt::TabFocusReason);
    // Return works the focused button just as Space does.
    key(Qt::Key_Return);
    EXPECT_FALSE(form->infoButton()->visible());
}

// Where bubbles overlap, the one later in the layout alone gets the pointer.
TEST_F(Window, OverlapGoesToTheLaterBubble) {
    const std::pair<const char*, const char*> pairs[] = {
        {"Shape7", "Shape8"},
        {"Shape8", "Shape10"},
        {"Shape10", "Shape12"},
        {"Shape7", "Shape12"},
    };
    for (const auto& [underName, overName] : pairs) {
        SCOPED_TRACE(std::string(underName) + " under " + overName);
        open();
        Shape* under = form->control<Shape>(underName);
        Shape* over = form->control<Shape>(overName);
        under->setLeft(300);
        under->setTop(300);
        over->setLeft(310);
        over->setTop(310);
        // The point is 5 pixels inside the later box, in a corner that lies outside its drawn
        // circle. The whole box takes the pointer, not just the coloured part.
        moveTo({315, 315});
        EXPECT_EQ(over->brush(), colour::kRed);
        EXPECT_EQ(under->brush(), colour::kWhite);
        // One touch only: the bubble underneath does not get the same move as well.
        EXPECT_EQ(text(form->touches()), "1");
        // The uncovered part of the earlier one still reaches it.
        moveTo({303, 303});
        EXPECT_EQ(under->brush(), colour::kRed);
        EXPECT_EQ(text(form->touches()), "2");
    }
}

// A bubble under a box or a button cannot be reached there.
TEST_F(Window, BoxesAndButtonsLieAboveTheBubbles) {
    // These controls all start at top 0, so a bubble set to their left and to top 0 lies under the
    // point tried, two pixels inside both.
    const char* covers[] = {"Edit4", "Button1", "Button2", "Edit3"};
    for (const char* name : covers) {
        SCOPED_TRACE(name);
        open();
        const Control* c = form->findControl(name);
        form->mediumBubble()->setLeft(c->left());
        form->mediumBubble()->setTop(0);
        moveTo({c->left() + 2, 2});
        EXPECT_EQ(form->mediumBubble()->brush(), colour::kWhite);
        EXPECT_EQ(text(form->touches()), "0");
    }
}

// A button pressed over a bubble sends every move to it until released.
TEST_F(Window, HeldButtonKeepsTheMovesWithTheBubblePressedOn) {
    pressAt(reach(*form->smallBubble()));
    EXPECT_EQ(form->smallBubble()->brush(), colour::kRed);
    // A time-limit reset whitens it while the button is still held.
    platform.clock.advance(20000);
    ASSERT_EQ(form->smallBubble()->brush(), colour::kWhite);
    ASSERT_EQ(text(form->touches()), "0");
    // The place is looked up after the wait, because Shape7 has jumped in the meantime.
    const QPoint elsewhere = reach(*form->squareBubble());
    moveTo(elsewhere);
    EXPECT_EQ(form->smallBubble()->brush(), colour::kRed) << "the move over Shape7 went to Shape8";
    EXPECT_EQ(form->squareBubble()->brush(), colour::kWhite);
    EXPECT_EQ(text(form->touches()), "1");
    releaseAt(elsewhere);
    // One pixel further, so that the pointer really moves after the release and the bubble under
    // it gets a move.
    moveTo(elsewhere + QPoint(1, 1));
    EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
    EXPECT_EQ(text(form->touches()), "2");
}

TEST_F(Window, HeldButtonFromTheSurfaceTouchesNothing) {
    const QPoint start = freePoint();
    pressAt(start);
    // The surface holds the capture in this case, so none of the four bubbles hears of the pointer
    // passing over it.
    for (const Shape* s : bubbles())
        pass(s);
    EXPECT_EQ(redCount(), 0);
    EXPECT_EQ(text(form->touches()), "0");
    releaseAt(reach(*form->mediumBubble()));
    // The first move after the release goes to the bubble under the pointer again.
    moveTo(reach(*form->mediumBubble()) + QPoint(1, 0));
    EXPECT_EQ(form->mediumBubble()->brush(), colour::kRed);
}

// Only the left button captures: with the right or the middle button held, a move
// over a bubble touches it as a move with no button does.
TEST_F(Window, OnlyTheLeftButtonKeepsTheMoves) {
    struct Row {
        Qt::MouseButton button;
        bool onBubble; // pressed on the small bubble, else on the free surface
    };
    const Row rows[] = {{Qt::RightButton, true},
                        {Qt::RightButton, false},
                        {Qt::MiddleButton, true},
                        {Qt::MiddleButton, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button == Qt::RightButton ? "right" : "middle") +
                     (r.onBubble ? " on a bubble" : " on the surface"));
        open();
        const QPoint start = r.onBubble ? reach(*form->smallBubble()) : freePoint();
        pressAt(start, r.button);
        pass(form->squareBubble());
        pass(form->mediumBubble());
        EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
        EXPECT_EQ(form->mediumBubble()->brush(), colour::kRed);
        // Starting on the small bubble has already touched it, which makes 3 with the two passed
        // over; from the surface only those two count.
        EXPECT_EQ(text(form->touches()), r.onBubble ? "3" : "2");
        releaseAt(reach(*form->mediumBubble()), r.button);
    }
}

// An error box cancels the capture of a held left button: after the box, moves go to
// the bubble under the pointer again.
TEST_F(Window, AnErrorBoxCancelsTheCaptureOfAHeldButton) {
    pressAt(reach(*form->smallBubble()));
    ASSERT_EQ(form->smallBubble()->brush(), colour::kRed);
    // The text is changed while the button stays down, and the letter brings up the error box.
    replaceText(form->timeLimit(), "a");
    ASSERT_EQ(platform.errors.size(), 1u);
    // Without the cancelled capture this move would go to the small bubble, which is red already,
    // and the count would stay at 1.
    pass(form->squareBubble());
    EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
    EXPECT_EQ(text(form->touches()), "2");
    releaseAt(reach(*form->squareBubble()));
}

// Only a double-click on the free surface resets the attempt; on a control, its
// frame and edges included, it is the control's.
TEST_F(Window, DoubleClickResetsOnlyOnTheFreeSurface) {
    struct Row {
        const char* target; // nullptr: the free surface
        bool edge;          // at the control's top-left pixel rather than inside
        bool resets;
    };
    // The edge rows press in the control's top pixel row, one pixel from its left, where a frame
    // could let the double-click through to the surface.
    const Row rows[] = {
        {nullptr, false, true},    {"Shape8", false, false}, {"Shape10", false, false},
        {"Edit1", false, false},   {"Edit3", false, false},  {"Edit4", false, false},
        {"Button1", false, false}, {"Memo1", false, false},  {"Memo1", true, false},
        {"Button1", true, false},  {"Edit3", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.target ? r.target : "surface") + (r.edge ? " edge" : ""));
        open();
        // Two touches and three seconds give a reset something to clear. 3000 ms also stays below
        // the shortest period, 4000, so no bubble has moved yet.
        passAll({form->smallBubble(), form->largeBubble()});
        platform.clock.advance(3000);
        // A null target becomes an empty name, so it can be compared with Memo1 without reading a
        // null pointer.
        const std::string_view target = r.target ? r.target : "";
        // The panel starts hidden and has to be opened before it can be double-clicked.
        if (target == "Memo1") click(*form->infoButton());
        if (!r.target)
            doubleClickSurface();
        else if (r.edge)
            doubleClickAt(form->findControl(target)->widget()->geometry().topLeft() + QPoint(1, 0));
        else
            doubleClick(*form->findControl(target));
        // The boxes change the pace on a double-click but leave the attempt as it was, so 3
        // seconds and 2 touches remain.
        EXPECT_EQ(text(form->seconds()), r.resets ? "0" : "3");
        EXPECT_EQ(text(form->touches()), r.resets ? "0" : "2");
        EXPECT_EQ(form->smallBubble()->brush(), r.resets ? colour::kWhite : colour::kRed);
        EXPECT_TRUE(platform.errors.empty());
    }
}

// A timer refused while the window is built is a start-up error: five timers start.
TEST(WindowStartUp, RefusedTimerAbortsTheBuilding) {
    // Each round refuses another start of the building. The sixth is never asked for, since the
    // window starts five timers, so that round has to succeed.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // A new platform for each round, so the count of starts begins again and nothing is left
        // from a building that failed.
        TestPlatform platform(QStringLiteral("Bullico"));
        platform.clock.refuseStart(n);
        if (n <= 5) {
            try {
                mouse::BubblesWindow form(platform);
                // Reached only when the constructor returns, which it must not do after a refused
                // start.
                ADD_FAILURE() << "built although start " << n << " was refused";
            } catch (const OutOfResources& e) {
                EXPECT_STREQ(e.className(), "EOutOfResources");
                // The message itself has no full stop; the text of the error box for a later
                // refusal ends with one.
                EXPECT_EQ(e.message(), "Pas assez de timers disponibles");
            }
        } else {
            mouse::BubblesWindow form(platform);
            EXPECT_EQ(platform.clock.running(), 5);
        }
        // The refusal reaches the caller as an exception and is not shown in an error box, unlike
        // a refusal during a pace change.
        EXPECT_TRUE(platform.errors.empty());
    }
}

} // namespace
