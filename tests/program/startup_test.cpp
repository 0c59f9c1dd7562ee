// SPDX-License-Identifier: GPL-3.0-or-later
// The program title and the start-up error text.
#include "apperror.h"
#include "form.h"
#include "program.h"
#include "testplatform.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(ProgramTitle, FromTheExecutablesName) {
    EXPECT_EQ(program::titleFromPath("/usr/bin/motamo"), QStringLiteral("Motamo"));
    EXPECT_EQ(program::titleFromPath("/opt/x/BULLICO.EXE"), QStringLiteral("Bullico"));
    EXPECT_EQ(program::titleFromPath("build/motamo.v2.bin"), QStringLiteral("Motamo"));
}

TEST(StartupError, TextNamesTheClassTheModuleAndTheAddress) {
    const OutOfResources e(QStringLiteral("Pas assez de timers disponibles"));
    const QString text = program::startupErrorText(e, QStringLiteral("bullico"));
    const QRegularExpression re(
        QStringLiteral("^Exception EOutOfResources dans\nmodule bullico à "
                       "[0-9A-F]{4}:[0-9A-F]{4}\\.\nPas assez de timers disponibles\\.$"));
    EXPECT_TRUE(re.match(text).hasMatch()) << text.toStdString();
    // A message that ends with a full stop gets no second one.
    const QString t2 = program::startupErrorText(AppError("EPrinter", QStringLiteral("fin.")),
                                                 QStringLiteral("m"));
    EXPECT_TRUE(t2.endsWith(QStringLiteral("\nfin."))) << t2.toStdString();
}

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
    p.clock.refuseStart(1);
    EXPECT_THROW(TimedForm f(p), OutOfResources);
    EXPECT_TRUE(p.errors.empty());
}

} // namespace
