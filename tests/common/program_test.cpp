// The program icon built into the programs, and SIGTERM turned into an event.
#include "apperror.h"
#include "program.h"
#include "termination.h"
#include "testform.h"
#include "testplatform.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Comparing two images with == also compares their pixel format, so a palette picture and a 32-bit
// one would differ even with the same colours. Each side goes through here first.
QImage argb(const QImage& i) {
    return i.convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramIcon, IsTheRepositoryPictureBuiltIn) {
    const QImage source(QStringLiteral(CLASSROOM_ICON_SOURCE));
    const QImage built = program::iconImage();
    // Two null images compare equal, so a wrong path together with a missing built-in icon would
    // pass the comparison without these checks.
    ASSERT_FALSE(source.isNull());
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(argb(built), argb(source));
}

TEST(ProgramIcon, Is32By32PixelsInSixteenColours) {
    const QImage image = program::iconImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    // An image without a palette has a colour count of 0, so this also checks that the picture is
    // still an indexed one.
    EXPECT_EQ(image.colorCount(), 16);
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST(ProgramIcon, TheWindowIconShowsThePictureAtItsOwnSize) {
    const QIcon icon = program::icon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(argb(icon.pixmap(32, 32).toImage()),
              argb(QImage(QStringLiteral(CLASSROOM_ICON_SOURCE))));
}

// Lets the event loop handle what is waiting, without waiting for more.
template <class Done> bool handleEventsUntil(Done done) {
    // Each pass handles what is pending and returns at once, so a condition that never comes true
    // ends in false after 100 passes instead of hanging the test.
    for (int i = 0; i < 100 && !done(); ++i)
        QCoreApplication::processEvents();
    return done();
}

void (*currentHandler())(int) {
    struct sigaction sa {};
    // With a null new action, sigaction only reports the present handling and changes nothing.
    sigaction(SIGTERM, nullptr, &sa);
    return sa.sa_handler;
}

TEST(Termination, SigtermRunsTheActionOnTheEventLoop) {
    int calls = 0;
    TerminationWatcher watcher([&] { ++calls; });
    // raise returns only after the handler has run in this thread, so a count still at 0 proves
    // the action was put off to the event loop.
    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    // A second signal checks that the watcher goes on listening after its first event.
    std::raise(SIGTERM);
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 1; }));
    EXPECT_EQ(calls, 2);
}

TEST(Termination, SignalsWaitingTogetherAreOneRequest) {
    int calls = 0;
    TerminationWatcher watcher([&] { ++calls; });
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 0; }));
    // The wait above stops at the first call. One more pass gives a wrongly queued second call the
    // chance to show up before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(Termination, ClosesTheWindow) {
    QWidget window;
    window.show();
    // Declared after the window, the watcher is destroyed before it, so its action cannot run on a
    // window that is gone.
    TerminationWatcher watcher([&] { window.close(); });
    std::raise(SIGTERM);
    EXPECT_TRUE(handleEventsUntil([&] { return !window.isVisible(); }));
}

TEST(Termination, ThePreviousHandlingComesBack) {
    const auto before = currentHandler();
    {
        // The inner block ends the watcher's life, so its destructor has run before the last
        // check.
        TerminationWatcher watcher([] {});
        EXPECT_NE(currentHandler(), before);
    }
    EXPECT_EQ(currentHandler(), before);
}

TEST(Termination, OneWatcherAtATime) {
    TerminationWatcher watcher([] {});
    EXPECT_THROW(TerminationWatcher([] {}), std::logic_error);
}

} // namespace

namespace {

// A window whose building fails the way a refused timer makes it fail.
TEST(StartUp, AnErrorWhileTheWindowIsBuiltShowsTheStartUpBoxAndEndsWithOne) {
    TestPlatform platform(QStringLiteral("Bullico"));
    std::unique_ptr<Form> window;
    QStringList shown;
    const int code = program::startWindow(
        platform,
        [](Platform&) -> std::unique_ptr<Form> {
            throw OutOfResources(QStringLiteral("Pas assez de timers disponibles"));
        },
        window, QStringLiteral("bullico"),
        [&](const QString& title, const QString& text) { shown << title << text; });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(window, nullptr);
    // One box adds a title and a text, so two entries mean it was shown exactly once. The check
    // must stop the test, as the entries are indexed below.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Erreur de l'application"));
    EXPECT_TRUE(
        shown[1].startsWith(QStringLiteral("Exception EOutOfResources dans\nmodule bullico à ")))
        << shown[1].toStdString();
    // The thrown message has no full stop of its own; the box's text ends with one.
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral(".\nPas assez de timers disponibles.")))
        << shown[1].toStdString();
    // The error box of the handlers saw nothing of it.
    EXPECT_TRUE(platform.errors.empty());
}

TEST(StartUp, AWindowBuiltWithoutErrorIsShown) {
    TestPlatform platform(QStringLiteral("Motamo"));
    std::unique_ptr<Form> window;
    bool boxShown = false;
    const int code = program::startWindow(
        platform,
        [](Platform& p) -> std::unique_ptr<Form> { return std::make_unique<TestForm>(p); }, window,
        QStringLiteral("motamo"), [&](const QString&, const QString&) { boxShown = true; });
    EXPECT_EQ(code, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(boxShown);
}

} // namespace
