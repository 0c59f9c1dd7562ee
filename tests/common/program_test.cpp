// The program icon built into the programs, and SIGTERM turned into an event.
#include "program.h"
#include "termination.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QImage argb(const QImage& i) {
    return i.convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramIcon, IsTheRepositoryPictureBuiltIn) {
    const QImage source(QStringLiteral(CLASSROOM_ICON_SOURCE));
    const QImage built(QString::fromLatin1(program::kIconResource));
    ASSERT_FALSE(source.isNull());
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(argb(built), argb(source));
}

TEST(ProgramIcon, Is32By32PixelsInSixteenColours) {
    const QImage image(QString::fromLatin1(program::kIconResource));
    EXPECT_EQ(image.size(), QSize(32, 32));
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
    for (int i = 0; i < 100 && !done(); ++i)
        QCoreApplication::processEvents();
    return done();
}

void (*currentHandler())(int) {
    struct sigaction sa {};
    sigaction(SIGTERM, nullptr, &sa);
    return sa.sa_handler;
}

TEST(Termination, SigtermRunsTheActionOnTheEventLoop) {
    int calls = 0;
    TerminationWatcher watcher([&] { ++calls; });
    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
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
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(Termination, ClosesTheWindow) {
    QWidget window;
    window.show();
    TerminationWatcher watcher([&] { window.close(); });
    std::raise(SIGTERM);
    EXPECT_TRUE(handleEventsUntil([&] { return !window.isVisible(); }));
}

TEST(Termination, ThePreviousHandlingComesBack) {
    const auto before = currentHandler();
    {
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
