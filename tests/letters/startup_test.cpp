// What the letters window prepares before its first frame: only what that frame
// shows. The fonts it asks for are installed families, building it leaves the
// application font as it was, and the hidden boxes take their text and font when
// they are first shown or read.
#include "button.h"
#include "form1.h"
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
    WindowHarness<TForm1> h(QStringLiteral("Motamo"));
    const TForm1& f = h.open();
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
        WindowHarness<TForm1> h(QStringLiteral("Motamo"));
        h.open();
        EXPECT_EQ(QGuiApplication::font(), own);
    }
    QGuiApplication::setFont(saved);
}

TEST(LettersStart, TheInfoPanelTakesItsTextWhenFirstShown) {
    WindowHarness<TForm1> h(QStringLiteral("Motamo"));
    TForm1& f = h.open();
    QTextDocument* panel = documentOf(*f.Memo2);
    EXPECT_TRUE(panel->isEmpty());
    QTest::mouseClick(f.Button33->pushButton(), Qt::LeftButton);
    ASSERT_TRUE(f.Memo2->visible());
    EXPECT_EQ(panel->blockCount(), 28);
    EXPECT_EQ(panel->defaultFont(), f.Memo2->widget()->font());
}

TEST(LettersStart, ThePrintSheetTakesItsFontWhenFirstRead) {
    WindowHarness<TForm1> h(QStringLiteral("Motamo"));
    TForm1& f = h.open();
    QTextDocument* sheet = documentOf(*f.Memo1);
    EXPECT_EQ(f.Memo1->widget()->font().pixelSize(), 48);
    EXPECT_NE(sheet->defaultFont().pixelSize(), 48);
    EXPECT_EQ(f.Memo1->lineCount(), 0);
    EXPECT_EQ(sheet->defaultFont(), f.Memo1->widget()->font());
}

} // namespace
