// SPDX-License-Identifier: GPL-3.0-or-later
// Timers, the layout scaling, the program title and the real error boxes.
#include "apperror.h"
#include "boxes.h"
#include "program.h"
#include "qtplatform.h"
#include "qtprintdevice.h"
#include "recordingprinter.h"
#include "scaling.h"
#include "testform.h"
#include "textprinter.h"
#include "timer.h"
#include "windowfixture.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The count runs over the whole call log, so the numbers the tests expect add up from the moment
// the window was opened, not from the last advance.
int ticks(const TestForm& f) {
    return static_cast<int>(std::count(f.calls.begin(), f.calls.end(), "Timer1Timer"));
}

// Time moves only when a test advances the virtual clock, so every period below is exact and no
// test waits for real time.
class Timers : public ::testing::Test {
protected:
    // The pointer only refers to the window that the harness hands out; the harness is a member
    // too, so it lasts as long as the test.
    void SetUp() override { form = &harness.open(); }
    VirtualClock& clock() { return harness.platform.clock; }
    WindowHarness<TestForm> harness{QStringLiteral("Bullico")};
    TestForm* form = nullptr;
};

TEST_F(Timers, ATimerTicksOncePerPeriodWhileEnabled) {
    EXPECT_EQ(clock().running(), 0);
    form->ticker->setEnabled(true);
    clock().advance(999);
    EXPECT_EQ(ticks(*form), 0);
    clock().advance(1);
    EXPECT_EQ(ticks(*form), 1);
    // One advance of 3000 ms has to deliver each of the three ticks that fall due inside it, which
    // takes the count from 1 to 4, not to 2.
    clock().advance(3000);
    EXPECT_EQ(ticks(*form), 4);
    form->ticker->setEnabled(false);
    clock().advance(5000);
    EXPECT_EQ(ticks(*form), 4);
}

TEST_F(Timers, SettingTheCurrentValueKeepsTheCountdownARealChangeRestartsIt) {
    form->ticker->setEnabled(true);
    clock().advance(600);
    // At 600 ms both settings are written again with the values they already have. The tick must
    // still come at 1000 ms; a restart would put it off to 1600 ms and leave the count at 0 below.
    form->ticker->setEnabled(true);
    form->ticker->setInterval(1000);
    clock().advance(400);
    EXPECT_EQ(ticks(*form), 1);

    clock().advance(600);
    // Now 600 ms into the second period, a different interval drops the elapsed part and counts in
    // full from here: nothing at 1999 ms, the tick at 2000 ms.
    form->ticker->setInterval(2000);
    clock().advance(1999);
    EXPECT_EQ(ticks(*form), 1);
    clock().advance(1);
    EXPECT_EQ(ticks(*form), 2);
}

// Zero is kept as a setting, but no timer runs on the clock for it, so even an enabled timer stays
// silent instead of firing without pause.
TEST_F(Timers, APeriodOfZeroDoesNotTick) {
    form->ticker->setEnabled(true);
    form->ticker->setInterval(0);
    clock().advance(100000);
    EXPECT_EQ(ticks(*form), 0);
    EXPECT_EQ(clock().running(), 0);
    // Enabled was never switched off, so a period other than zero is enough to start the timer
    // again.
    form->ticker->setInterval(65535);
    clock().advance(65535);
    EXPECT_EQ(ticks(*form), 1);
}

// Enabled is the setting and running is the state on the clock. A refused start leaves them
// different: the exception reaches the caller, yet the setting is not rolled back.
TEST_F(Timers, ARefusedStartRaisesAndTheTimerKeepsItsSettingsWithoutTicking) {
    clock().refuseStart(1);
    try {
        form->ticker->setEnabled(true);
        ADD_FAILURE() << "no error";
    } catch (const OutOfResources& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Pas assez de timers disponibles"));
        EXPECT_STREQ(e.className(), "EOutOfResources");
    }
    EXPECT_TRUE(form->ticker->enabled());
    EXPECT_FALSE(form->ticker->running());
    clock().advance(10000);
    EXPECT_EQ(ticks(*form), 0);
    // Enabling again changes nothing; a new period starts it.
    form->ticker->setEnabled(true);
    // Writing true over true counts as no change, so it makes no new attempt to start, although
    // the refusal was for one start only.
    clock().advance(10000);
    EXPECT_EQ(ticks(*form), 0);
    form->ticker->setInterval(500);
    clock().advance(500);
    EXPECT_EQ(ticks(*form), 1);
}

// The exception has to be caught between the handler and the clock. If it escaped, it would leave
// advance() at the first tick and the other two would never come.
TEST_F(Timers, AnErrorInATickIsShownAndTheTimerGoesOn) {
    form->action = [](const std::string& name) {
        if (name == "Timer1Timer")
            throw ConvertError(QStringLiteral("'x' n'est pas une valeur entière correcte"));
    };
    form->ticker->setEnabled(true);
    clock().advance(3000);
    EXPECT_EQ(ticks(*form), 3);
    // Fatal on purpose: the next line reads the third error, which exists only if each tick
    // reported its own. The text shown there ends with a full stop that the thrown message does
    // not have.
    ASSERT_EQ(harness.platform.errors.size(), 3u);
    EXPECT_EQ(harness.platform.errors[2].text,
              QStringLiteral("'x' n'est pas une valeur entière correcte."));
}

// Halves go away from zero on both sides: 27 * 24 / 16 is 40.5 and gives 41, and -3 * 1 / 2 is
// -1.5 and gives -2. Plain integer division would give 40 and -1.
TEST(Scaling, MulDivRoundsToTheNearest) {
    struct Case {
        int v, n, d, r;
    };
    const Case cases[] = {{13, 96, 95, 13}, {13, 144, 95, 20}, {27, 24, 16, 41}, {1, 1, 2, 1},
                          {3, 1, 2, 2},     {-3, 1, 2, -2},    {5, 15, 16, 5},   {641, 15, 16, 601},
                          {0, 5, 3, 0},     {100, 16, 16, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(Scaling::mulDiv(c.v, c.n, c.d), c.r) << c.v << "*" << c.n << "/" << c.d;
}

TEST(Scaling, TheWindowFontMeasures16OnAStandardScreen) {
    // A measure of 16 makes the ratio 16/16, so layout coordinates are used unchanged. A screen of
    // 95 dpi must end at the same measure.
    const Scaling s = Scaling::forScreen(96);
    EXPECT_EQ(s.measured(), 16);
    EXPECT_TRUE(s.isIdentity());
    EXPECT_EQ(s.scale(QRect(56, 403, 489, 40)), QRect(56, 403, 489, 40));
    EXPECT_EQ(QFontMetrics(s.windowFont()).height(), 16);
    EXPECT_EQ(Scaling::forScreen(95).measured(), 16);
}

// Both edges are scaled and the size is their difference, so controls that touch in the layout
// still touch. With a measure of 25, the top 403 gives 630 and the bottom 443 gives 692, a height
// of 62; scaling the height 40 by itself would give 63.
TEST(Scaling, AFinerScreenScalesPositionsThroughTheFarEdges) {
    const Scaling s = Scaling::forScreen(144);
    EXPECT_GT(s.measured(), 16);
    EXPECT_EQ(s.measured(), QFontMetrics(Scaling::systemFont(20)).height());
    const QRect r = s.scale(QRect(56, 403, 489, 40));
    const int m = s.measured();
    EXPECT_EQ(r.x(), Scaling::mulDiv(56, m, 16));
    EXPECT_EQ(r.y(), Scaling::mulDiv(403, m, 16));
    EXPECT_EQ(r.x() + r.width(), Scaling::mulDiv(56 + 489, m, 16));
    EXPECT_EQ(r.y() + r.height(), Scaling::mulDiv(403 + 40, m, 16));
}

// The control sits at 10, 50 in the layout. The scaling must reach the widgets while the window is
// built, not just the results of scale().
TEST(Scaling, AWindowBuiltOnAFinerScreenScalesItsControlsAndOwnFonts) {
    TestPlatform p(QStringLiteral("Motamo"), QRect(0, 0, 1280, 1024), 144);
    TestForm f(p);
    const int m = f.scaling().measured();
    EXPECT_EQ(f.edit->widget()->geometry().topLeft(),
              QPoint(Scaling::mulDiv(10, m, 16), Scaling::mulDiv(50, m, 16)));
    EXPECT_EQ(f.buttonA->widget()->font().pixelSize(), Scaling::systemFont(20).pixelSize());
}

// The folders are dropped, the name is cut at its first dot, not its last, and only the first
// letter stays a capital: motamo.v2.bin gives Motamo.
TEST(ProgramTitle, FromTheExecutablesName) {
    EXPECT_EQ(program::titleFromPath("/usr/bin/motamo"), QStringLiteral("Motamo"));
    EXPECT_EQ(program::titleFromPath("/opt/x/BULLICO.EXE"), QStringLiteral("Bullico"));
    EXPECT_EQ(program::titleFromPath("build/motamo.v2.bin"), QStringLiteral("Motamo"));
}

TEST(StartupError, TextNamesTheClassTheModuleAndTheAddress) {
    const OutOfResources e(QStringLiteral("Pas assez de timers disponibles"));
    const QString text = program::startupErrorText(e, QStringLiteral("bullico"));
    // The pattern is anchored at both ends, so everything but the address digits is fixed,
    // including the line breaks and the full stop added after the message.
    const QRegularExpression re(
        QStringLiteral("^Exception EOutOfResources dans\nmodule bullico à "
                       "[0-9A-F]{4}:[0-9A-F]{4}\\.\nPas assez de timers disponibles\\.$"));
    EXPECT_TRUE(re.match(text).hasMatch()) << text.toStdString();
    // A message that ends with a full stop gets no second one.
    const QString t2 = program::startupErrorText(AppError("EPrinter", QStringLiteral("fin.")),
                                                 QStringLiteral("m"));
    EXPECT_TRUE(t2.endsWith(QStringLiteral("\nfin."))) << t2.toStdString();
}

// The exception has to pass through build() and the constructor. No window exists yet to own a
// box, so the platform must have recorded no error: reporting is left to whoever creates the
// window.
TEST(StartupError, ARefusedTimerWhileTheWindowIsBuiltReachesTheCaller) {
    struct TimedForm : Form {
        explicit TimedForm(Platform& p) : Form(p) {
            static constexpr ControlRow<TimedForm> rows[] = {{.name = "Timer1",
                                                              .kind = Kind::Timer,
                                                              .interval = 1000,
                                                              .onTimer = &TimedForm::tick}};
            build(this, WindowLayout<TimedForm>{}, rows);
        }
        void tick() {}
    };
    TestPlatform p;
    // The refusal is armed before construction because the timer is started from inside build().
    p.clock.refuseStart(1);
    EXPECT_THROW(TimedForm f(p), OutOfResources);
    EXPECT_TRUE(p.errors.empty());
}

// The real error box of the programs.

TEST(ErrorBox, AStopIconOneOkButtonModalOverTheWindow) {
    QtPlatform platform(QStringLiteral("Motamo"));
    TestPlatform test;
    TestForm form(test);
    form.show();
    bool checked = false;
    // showError() does not return until its box is closed, so the checks are queued first and run
    // in the box's own event loop. The flag proves that they ran to their end, since a failed
    // ASSERT leaves only the lambda.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Motamo"));
        EXPECT_EQ(box->text(), QStringLiteral("'a' n'est pas une valeur entière correcte."));
        EXPECT_TRUE(box->isModal());
        // The window takes no input while the box is open.
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        const QPoint onKey = form.buttonA->widget()->mapTo(&form, QPoint(5, 5));
        // The click goes to the native window handle, the route on which Qt holds back input for a
        // window blocked by a modal one. The call log then shows that the key never got it.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onKey);
        EXPECT_TRUE(form.calls.empty());
        checked = true;
        // Closing the box ends its event loop; without this the showError() call below would never
        // return.
        box->button(QMessageBox::Ok)->click();
    });
    platform.showError(&form, QStringLiteral("Motamo"),
                       QStringLiteral("'a' n'est pas une valeur entière correcte."));
    EXPECT_TRUE(checked);
    EXPECT_EQ(platform.openBoxes(), 0);
}

TEST(ErrorBox, AltF4ClosesTheBox) {
    QtPlatform platform(QStringLiteral("Motamo"));
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        box->activateWindow();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier);
        closedByKey = !box->isVisible();
        // If the key did not close the box, this does, so that the test fails on the flag instead
        // of hanging in showError().
        if (box->isVisible()) box->reject();
    });
    platform.showError(nullptr, QStringLiteral("Motamo"),
                       QStringLiteral("Imprimante sélectionnée incorrecte."));
    EXPECT_TRUE(closedByKey);
    EXPECT_EQ(platform.openBoxes(), 0);
}

// Everything in the lambda runs while the first box is still open, so these showError() calls are
// nested inside the one at the end of the test.
TEST(ErrorBox, ARepeatWhileTheSameBoxIsOpenOpensNoSecondOne) {
    QtPlatform platform(QStringLiteral("Bullico"));
    int repeats = 0, maxOpen = 0, otherSeen = 0;
    QTimer::singleShot(0, [&] {
        // The same message a day long, once a second.
        for (int i = 0; i < 86400; ++i) {
            // A repeat must return at once. If it waited for the open box to close, the loop would
            // stop at its first round, because the box is closed only further down.
            platform.showError(nullptr, QStringLiteral("Bullico"),
                               QStringLiteral("'x' n'est pas une valeur entière correcte."));
            ++repeats;
            maxOpen = std::max(maxOpen, platform.openBoxes());
        }
        // Another message opens its own box on top.
        QTimer::singleShot(0, [&] {
            // Two boxes are expected: the first one, still open underneath, and the new one. The
            // active modal widget is the upper one, so accepting it lets the inner showError()
            // return.
            otherSeen = platform.openBoxes();
            if (QWidget* w = QApplication::activeModalWidget())
                static_cast<QMessageBox*>(w)->accept();
        });
        platform.showError(nullptr, QStringLiteral("Bullico"), QStringLiteral("autre."));
        // With the upper box gone, the active modal widget is the first box again, and accepting
        // it releases the outer call.
        if (QWidget* w = QApplication::activeModalWidget()) static_cast<QMessageBox*>(w)->accept();
    });
    platform.showError(nullptr, QStringLiteral("Bullico"),
                       QStringLiteral("'x' n'est pas une valeur entière correcte."));
    EXPECT_EQ(repeats, 86400);
    EXPECT_EQ(maxOpen, 1);
    EXPECT_EQ(otherSeen, 2);
    EXPECT_EQ(platform.openBoxes(), 0);
}

} // namespace

namespace {

// With no scheduler to ask there is no default printer: the document is refused,
// and Qt does not get to pick another printer.
TEST(RealPrinter, NoDefaultPrinterRefusesTheDocument) {
    // The address is set before the device is created, so that no print server can be found
    // whatever the machine has installed.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QtPrintDevice device;
    TextPrinter printer(device);
    try {
        printer.open();
        ADD_FAILURE() << "a document opened without a printer";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Imprimante sélectionnée incorrecte"));
    }
    EXPECT_FALSE(printer.printing());
    // The choice stays for the run.
    EXPECT_THROW(printer.open(), PrinterError);
    // Environment variables belong to the whole process, so this one is removed for the tests that
    // follow.
    qunsetenv("CUPS_SERVER");
}

// The refusal must not disturb the open document: the line and the close still go to it, and the
// device ends up with a single, closed document.
TEST(TextPrinterRules, ASecondDocumentWhileOneIsOpenIsRefused) {
    RecordingPrinter device;
    TextPrinter printer(device);
    printer.open();
    try {
        printer.open();
        ADD_FAILURE();
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impression en cours"));
    }
    printer.writeLine("A");
    printer.close();
    EXPECT_EQ(device.documents.size(), 1u);
    EXPECT_TRUE(device.documents[0].closed);
}

// A line wider than the page is cut between two characters as the user sees them,
// never inside one: an emoji, a flag, a letter with its accent.
TEST(TextPrinterRules, ALineIsCutBetweenCharactersNeverInsideOne) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");
    const QString accented = QStringLiteral("e\u0301");
    // Each of the three takes more than one UTF-16 unit, so a cut placed by counting units could
    // fall inside a character.
    for (const QString& c : {emoji, flag, accented}) {
        RecordingPrinter device;
        TextPrinter printer(device);
        printer.open();
        printer.setFont(QStringLiteral("Arial"), 36);
        const QString line = c.repeated(40);
        // The page is three and a half characters wide, so a full line ends where the fourth no
        // longer fits. The 40 characters must then spread over several lines.
        device.size.setWidth(device.textWidth(c.repeated(3)) + device.textWidth(c) / 2);
        printer.writeLine(text::fromUnicode(line));
        printer.close();
        QString joined;
        for (const auto& l : device.documents.at(0).pages.at(0).lines) {
            // The division rounds down, so a line with part of a character differs from the
            // repeated text: with a character of 4 units, a line of 6 is compared with one of 4.
            EXPECT_EQ(l.text, c.repeated(l.text.size() / c.size())) << l.text.toStdString();
            joined += l.text;
        }
        // The joined lines must give back the text, so no character was lost or printed twice at a
        // cut.
        EXPECT_EQ(joined, line);
        EXPECT_GT(device.documents[0].pages[0].lines.size(), 1u);
    }
}

TEST(TextPrinterRules, AnEmptyLineStepsByTheCharacterHeight) {
    RecordingPrinter device;
    TextPrinter printer(device);
    printer.open();
    printer.setFont(QStringLiteral("Arial"), 36);
    printer.writeLine("");
    printer.writeLine("B");
    printer.writeLine("C");
    printer.close();
    const auto& lines = device.documents.at(0).pages.at(0).lines;
    // The empty line draws nothing and is not recorded, so the two entries are B and C. It shows
    // only in where B starts: 150 for the character height and 2 between lines, while B itself
    // steps by the full font height and the same 2.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, 150 + 2);
    EXPECT_EQ(lines[1].y, 150 + 2 + QFontMetrics(device.documents[0].font).height() + 2);
}

} // namespace

namespace {

// The keys and bubbles of the two programs, drawn on a window of their own, on a
// standard screen and on a finer one.
class FacesForm : public Form {
public:
    explicit FacesForm(Platform& p) : Form(p) {
        // The three circles have boxes wider than they are high, so their placing across the box
        // is tested as well as their size. Tests find the controls by the names given here.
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
    // The diameter is the shorter side of the box, and the inset is half of the width left over,
    // rounded down: (57 - 41) / 2 is 8, and (89 - 64) / 2 is 12.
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

// GoogleTest finds this through the argument's type and uses it to describe a failing case;
// without it the message would show the raw bytes of the struct.
void PrintTo(const FacesCase& c, std::ostream* os) {
    *os << c.dpi << " dpi";
}

class Faces : public ::testing::TestWithParam<FacesCase> {
protected:
    void SetUp() override {
        harness = std::make_unique<WindowHarness<FacesForm>>(
            QStringLiteral("Motamo"), QRect(0, 0, 1280, 1024), GetParam().dpi);
        form = &harness->open();
        // The expected pixels hold only for these two font measures. With another font the test
        // stops here instead of reporting hundreds of wrong pixels.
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
    // The ring, one pixel wide, catches a frame or shadow outside the key. Every wrong pixel is
    // counted, but only the first three are described, to keep the output readable.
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
    // The two keys are both 33 high in the layout, yet 51 and 52 on the finer screen, because
    // their edges are rounded separately: 288 to 339 for the blue one, 400 to 452 for the cream
    // one.
    ASSERT_EQ(boxOf("Blue"), c.blue);
    ASSERT_EQ(boxOf("Cream"), c.cream);
    expectPlainRectangle(shot(), c.blue, QColor(0, 0, 255), face);
    expectPlainRectangle(shot(), c.cream, QColor(255, 251, 240), face);

    // Held down, the key looks the same; released over it, it is a click.
    QWidget* key = form->findControl("Blue")->widget();
    // Press and release are sent separately so that a picture can be taken while the key is down.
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
        // Each black pixel widens the ink rectangle, which starts out empty, so it ends as the
        // smallest box around the outline.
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
        // For Circle1 at 96 dpi the middle is 200 + 4 + 16 = 220 across and 224 + 16 = 240 down.
        // Both lines run through the whole box and must meet the outline exactly twice; a thicker
        // pen would give more black pixels.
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
    // Black in both opposite corners and white one pixel further in shows that the pen is drawn
    // inside the box and is one pixel wide there.
    EXPECT_EQ(img.pixelColor(c.square.topLeft()), black);
    EXPECT_EQ(img.pixelColor(c.square.bottomRight()), black);
    EXPECT_EQ(img.pixelColor(c.square.topLeft() + QPoint(1, 1)), white);
}

// GoogleTest allows only letters, digits and underscores in these names. The cast to int gives
// Dpi96 and Dpi144; the double itself would bring in a decimal point.
INSTANTIATE_TEST_SUITE_P(Screens, Faces, ::testing::ValuesIn(kFaces), [](const auto& info) {
    return "Dpi" + std::to_string(int(info.param.dpi));
});

} // namespace
