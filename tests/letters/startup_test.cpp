// SPDX-License-Identifier: GPL-3.0-or-later
// What the letters window prepares before its first frame: only what that frame
// shows. Building it leaves the application font as it was, and the hidden print
// sheet takes its font when it is first read.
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
