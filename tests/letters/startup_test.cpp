// SPDX-License-Identifier: GPL-3.0-or-later
// What the letters window prepares before its first frame: only what that frame
// shows. The fonts it asks for are installed families, building it leaves the
// application font as it was, and the hidden boxes take their text and font when
// they are first shown or read.
#include "button.h"
#include "letterswindow.h"
#include "memo.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QTextDocument* documentOf(const Memo& memo) {
    return static_cast<QPlainTextEdit*>(memo.widget())->document();
}

TEST(LettersStart, AsksOnlyForInstalledFontFamilies) {
    WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"));
    const letters::LettersWindow& f = h.open();
    const QStringList installed = QFontDatabase::families();
    for (const auto& c : f.controls()) {
        const QString family = c->widget()->font().family();
        EXPECT_TRUE(installed.contains(family)) << c->name() << ": " << family.toStdString();
    }
}

// The error boxes show in the application font.
TEST(LettersStart, LeavesTheApplicationFontAsItWas) {
    const QFont saved = QGuiApplication::font();
    const QFont own(QStringLiteral("DejaVu Serif"), 11);
    QGuiApplication::setFont(own);
    {
        WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"));
        h.open();
        EXPECT_EQ(QGuiApplication::font(), own);
    }
    QGuiApplication::setFont(saved);
}

TEST(LettersStart, TheInfoPanelTakesItsTextWhenFirstShown) {
    WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"));
    letters::LettersWindow& f = h.open();
    QTextDocument* panel = documentOf(*f.infoPanel());
    EXPECT_TRUE(panel->isEmpty());
    QTest::mouseClick(f.infoButton()->pushButton(), Qt::LeftButton);
    ASSERT_TRUE(f.infoPanel()->visible());
    EXPECT_EQ(panel->blockCount(), 28);
    EXPECT_EQ(panel->defaultFont(), f.infoPanel()->widget()->font());
}

TEST(LettersStart, ThePrintSheetTakesItsFontWhenFirstRead) {
    WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"));
    letters::LettersWindow& f = h.open();
    QTextDocument* sheet = documentOf(*f.printSheet());
    EXPECT_EQ(f.printSheet()->widget()->font().pixelSize(), 48);
    EXPECT_NE(sheet->defaultFont().pixelSize(), 48);
    EXPECT_EQ(f.printSheet()->lineCount(), 0);
    EXPECT_EQ(sheet->defaultFont(), f.printSheet()->widget()->font());
}

} // namespace
