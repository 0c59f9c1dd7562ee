// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon built into the programs, the program title, the signals that
// end a program turned into an event, and the start-up error path.
#include "apperror.h"
#include "program.h"
#include "termination.h"
#include "testform.h"
#include "testplatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

QImage argb(const QImage& i) {
    return i.convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramTitle, FromTheExecutablesName) {
    EXPECT_EQ(program::titleFromPath("/usr/bin/motamo"), QStringLiteral("Motamo"));
    EXPECT_EQ(program::titleFromPath("/opt/x/BULLICO.EXE"), QStringLiteral("Bullico"));
    EXPECT_EQ(program::titleFromPath("build/motamo.v2.bin"), QStringLiteral("Motamo"));
}

TEST(ProgramIcon, IsTheRepositoryPictureBuiltIn) {
    const QImage source(QStringLiteral(CLASSROOM_ICON_SOURCE));
    const QImage built = program::iconImage();
    ASSERT_FALSE(source.isNull());
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(argb(built), argb(source));
}

TEST(ProgramIcon, Is32By32PixelsInSixteenColours) {
    const QImage image = program::iconImage();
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

void (*currentHandler(int sig = SIGTERM))(int) {
    struct sigaction sa {};
    sigaction(sig, nullptr, &sa);
    return sa.sa_handler;
}

// Each test starts with the signals at their defaults, whatever the test runner
// inherited, and leaves them as it found them.
class SignalDispositions {
public:
    explicit SignalDispositions(void (*handler)(int) = SIG_DFL) {
        for (std::size_t i = 0; i < TerminationWatcher::kSignals.size(); ++i) {
            struct sigaction sa {};
            sa.sa_handler = handler;
            sigemptyset(&sa.sa_mask);
            sigaction(TerminationWatcher::kSignals[i], &sa, &saved_[i]);
        }
    }
    ~SignalDispositions() {
        for (std::size_t i = 0; i < TerminationWatcher::kSignals.size(); ++i)
            sigaction(TerminationWatcher::kSignals[i], &saved_[i], nullptr);
    }

private:
    struct sigaction saved_[TerminationWatcher::kSignals.size()]{};
};

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, RunsTheActionOnTheEventLoopOncePerRequest) {
    const SignalDispositions defaults;
    int calls = 0;
    TerminationWatcher watcher([&] { ++calls; });
    std::raise(GetParam());
    EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    std::raise(GetParam());
    EXPECT_TRUE(handleEventsUntil([&] { return calls > 1; }));
    EXPECT_EQ(calls, 2);
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, EndingSignal, testing::ValuesIn(TerminationWatcher::kSignals),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(Termination, HangUpAndInterruptIgnoredAtStartStayIgnored) {
    const SignalDispositions ignored(SIG_IGN);
    int calls = 0;
    {
        TerminationWatcher watcher([&] { ++calls; });
        EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
        EXPECT_EQ(currentHandler(SIGINT), SIG_IGN);
        EXPECT_NE(currentHandler(SIGTERM), SIG_IGN) << "SIGTERM always ends the program";
        std::raise(SIGHUP);
        std::raise(SIGINT);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 0);
        std::raise(SIGTERM);
        EXPECT_TRUE(handleEventsUntil([&] { return calls > 0; }));
    }
    for (int sig : TerminationWatcher::kSignals)
        EXPECT_EQ(currentHandler(sig), SIG_IGN) << sigabbrev_np(sig);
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
    const SignalDispositions defaults;
    const auto before = currentHandler();
    {
        TerminationWatcher watcher([] {});
        EXPECT_NE(currentHandler(), before);
        for (int sig : TerminationWatcher::kSignals)
            EXPECT_NE(currentHandler(sig), SIG_DFL) << sigabbrev_np(sig);
    }
    EXPECT_EQ(currentHandler(), before);
    for (int sig : TerminationWatcher::kSignals)
        EXPECT_EQ(currentHandler(sig), SIG_DFL) << sigabbrev_np(sig);
}

// Caught from a program's start: a signal that comes before there is a watcher is
// kept for it; once the program ends, any number of them changes nothing. Run in a
// process of its own, since the signals stay caught for the rest of the process.
TEST(TerminationFromStart, ASignalBeforeTheWatcherIsKeptAndThoseAtTheEndChangeNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const SignalDispositions defaults;
            termination::catchFromStart();
            if (termination::requested()) std::_Exit(2);
            std::raise(SIGTERM);
            if (!termination::requested()) std::_Exit(3);
            int calls = 0;
            {
                TerminationWatcher watcher([&] { ++calls; });
                if (!handleEventsUntil([&] { return calls > 0; })) std::_Exit(4);
            }
            // The watcher gone, the signals are still caught.
            std::raise(SIGHUP);
            termination::ignoreFromNow();
            for (int sig : TerminationWatcher::kSignals)
                if (currentHandler(sig) != SIG_IGN) std::_Exit(6);
            for (int i = 0; i < 400; ++i)
                for (int sig : TerminationWatcher::kSignals)
                    std::raise(sig);
            std::_Exit(calls == 1 ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}

// A main thread that never comes back to the event loop (a handler stuck in a loop)
// does not keep the program from ending: SIGTERM ends the process with 0, the bound
// after it at the latest, though nothing reads it.
TEST(TerminationFromStart, SigtermEndsAProgramWhoseMainThreadIsHeldBusy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const SignalDispositions defaults;
            termination::catchFromStart();
            std::raise(SIGTERM);
            for (volatile bool busy = true; busy;) {
            }
        },
        testing::ExitedWithCode(0), "");
}

// A signal that comes while the window is built: the window is never shown, and the
// program ends with 0.
TEST(TerminationFromStart, AWindowBuiltAfterASignalIsNeverShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const SignalDispositions defaults;
            termination::catchFromStart();
            TestPlatform platform(QStringLiteral("Motamo"));
            std::unique_ptr<Form> window;
            bool built = false;
            const int code = program::startWindow(
                platform,
                [&](Platform& p) -> std::unique_ptr<Form> {
                    std::raise(SIGTERM);
                    built = true;
                    return std::make_unique<TestForm>(p);
                },
                window, QStringLiteral("motamo"), [](const QString&, const QString&) {});
            bool anyShown = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                anyShown = anyShown || w->isVisible();
            std::_Exit(built && code == 0 && !window && !anyShown ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Termination, OneWatcherAtATime) {
    TerminationWatcher watcher([] {});
    EXPECT_THROW(TerminationWatcher([] {}), std::logic_error);
}

} // namespace

namespace {

// A window whose building fails, and the start-up box it shows: the class, the
// module and the address, then the message with a full stop (none added to one that
// has its own). The handlers' error box sees nothing of it.
struct StartUpFailure {
    const char* name;
    std::function<std::unique_ptr<Form>(Platform&)> build;
    const char* className;
    const char* lastLine;
};

// A window with a timer, built on a platform that refuses the first timer start.
struct TimedForm : Form {
    explicit TimedForm(Platform& p) : Form(p) {
        static constexpr TimerRow<TimedForm> timers[] = {
            {.name = "Timer1", .interval = 1000, .onTimer = &TimedForm::tick}};
        build(this, WindowLayout<TimedForm>{}, {}, timers);
    }
    void tick() {}
};

class StartUpError : public testing::TestWithParam<StartUpFailure> {};

TEST_P(StartUpError, ShowsTheStartUpBoxAndEndsWithOne) {
    TestPlatform platform(QStringLiteral("Bullico"));
    std::unique_ptr<Form> window;
    QStringList shown;
    const int code = program::startWindow(
        platform, GetParam().build, window, QStringLiteral("bullico"),
        [&](const QString& title, const QString& text) { shown << title << text; });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Erreur de l'application"));
    const QRegularExpression text(
        QStringLiteral("^Exception %1 dans\nmodule bullico à [0-9A-F]{4}:[0-9A-F]{4}\\.\n%2$")
            .arg(QString::fromLatin1(GetParam().className),
                 QRegularExpression::escape(QString::fromUtf8(GetParam().lastLine))));
    EXPECT_TRUE(text.match(shown[1]).hasMatch()) << shown[1].toStdString();
    EXPECT_TRUE(platform.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpError,
    testing::Values(StartUpFailure{"RefusedTimer",
                                   [](Platform& p) -> std::unique_ptr<Form> {
                                       static_cast<TestPlatform&>(p).clock.refuseStart(1);
                                       return std::make_unique<TimedForm>(p);
                                   },
                                   "EOutOfResources", "Pas assez de timers disponibles."},
                    StartUpFailure{"OutOfMemory",
                                   [](Platform& p) -> std::unique_ptr<Form> {
                                       auto built = std::make_unique<TestForm>(p);
                                       throw std::bad_alloc();
                                   },
                                   "EOutOfMemory", "Plus de mémoire."},
                    StartUpFailure{"MessageWithItsOwnFullStop",
                                   [](Platform&) -> std::unique_ptr<Form> {
                                       throw AppError("EPrinter", QStringLiteral("fin."));
                                   },
                                   "EPrinter", "fin."}),
    [](const testing::TestParamInfo<StartUpFailure>& info) {
        return std::string(info.param.name);
    });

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

// A window manager that minimises the window all the same: it comes back at once, in
// the state it had.
TEST(StartUp, TheWindowComesBackWhenMinimised) {
    TestPlatform platform(QStringLiteral("Bullico"));
    std::unique_ptr<Form> window;
    ASSERT_EQ(
        program::startWindow(
            platform,
            [](Platform& p) -> std::unique_ptr<Form> { return std::make_unique<TestForm>(p); },
            window, QStringLiteral("bullico"), [](const QString&, const QString&) {}),
        0);
    const Qt::WindowStates before = window->windowState();
    window->setWindowState(before | Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());
    EXPECT_TRUE(handleEventsUntil([&] { return !window->isMinimized(); }));
    EXPECT_EQ(window->windowState(), before);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
