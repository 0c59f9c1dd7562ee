// SPDX-License-Identifier: GPL-3.0-or-later
// What the bubbles window prepares before its first frame: only what that frame
// shows. The fonts it asks for are installed families, and the hidden info panel
// takes its text when it is first shown.
#include "bubbleswindow.h"
#include "button.h"
#include "memo.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(BubblesStart, AsksOnlyForInstalledFontFamilies) {
    WindowHarness<mouse::BubblesWindow> h(QStringLiteral("Bullico"));
    const mouse::BubblesWindow& f = h.open();
    const QStringList installed = QFontDatabase::families();
    for (const auto& c : f.controls()) {
        const QString family = c->widget()->font().family();
        EXPECT_TRUE(installed.contains(family)) << c->name() << ": " << family.toStdString();
    }
}

TEST(BubblesStart, TheInfoPanelTakesItsTextWhenFirstShown) {
    WindowHarness<mouse::BubblesWindow> h(QStringLiteral("Bullico"));
    mouse::BubblesWindow& f = h.open();
    QTextDocument* panel = static_cast<QPlainTextEdit*>(f.infoPanel()->widget())->document();
    EXPECT_TRUE(panel->isEmpty());
    QTest::mouseClick(f.infoButton()->pushButton(), Qt::LeftButton);
    ASSERT_TRUE(f.infoPanel()->visible());
    EXPECT_EQ(panel->blockCount(), 42);
    EXPECT_EQ(panel->defaultFont(), f.infoPanel()->widget()->font());
}

} // namespace
