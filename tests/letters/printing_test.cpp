// SPDX-License-Identifier: GPL-3.0-or-later
// Reaching the printing switch, and the print job with a recording printer.
#include "button.h"
#include "edit.h"
#include "label.h"
#include "lettersfixture.h"
#include "letterswindow.h"
#include "memo.h"
#include "speedbutton.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Printing : public LettersTest {
protected:
    void backgroundDoubleClick() {
        QTest::mouseDClick(form->surface(), Qt::LeftButton, {}, QPoint(620, 300));
    }
    void switchDoubleClick() {
        QTest::mouseDClick(form->printSwitch()->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void printingOn() { form->printSwitch()->lineEdit()->setText("oui"); }

    RecordingPrinter& printer() { return harness->platform.printerDevice; }
    std::vector<TestPlatform::ShownError>& errors() { return harness->platform.errors; }
    // The texts of a document, page by page.
    std::vector<std::vector<QString>> pages(std::size_t doc) {
        std::vector<std::vector<QString>> out;
        for (const auto& p : printer().documents.at(doc).pages) {
            out.emplace_back();
            for (const auto& l : p.lines)
                out.back().push_back(l.text);
        }
        return out;
    }
};

using Pages = std::vector<std::vector<QString>>;

// Reaching the switch.

TEST_F(Printing, ABackgroundDoubleClickShowsTheScrollBarOfA700PixelRange) {
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
    backgroundDoubleClick();
    EXPECT_TRUE(form->scrollView().verticalBar()->isVisible());
    EXPECT_EQ(form->scrollView().verticalExtent(), 220);
    QScrollBar* bar = form->scrollView().verticalBar();
    EXPECT_EQ(bar->maximum(), 220);
    EXPECT_EQ(form->scrollView().clientRect().width(), 640 - bar->width());

    // The arrows move 8 pixels, the page areas a client height; the ends hold.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->scrollView().verticalPosition(), 8);
    EXPECT_EQ(form->printSwitch()->widget()->mapTo(form, QPoint(0, 0)).y(), 520 - 8);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form->scrollView().verticalPosition(), 220);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->scrollView().verticalPosition(), 220);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(form->scrollView().verticalPosition(), 0);
    // The switch comes into view at the bottom.
    form->scrollView().setVerticalPosition(500);
    EXPECT_EQ(form->scrollView().verticalPosition(), 220);
    const QPoint sw = form->printSwitch()->widget()->mapTo(form, QPoint(0, 0));
    EXPECT_EQ(sw.y(), 300);
    EXPECT_LE(sw.y() + form->printSwitch()->height(), form->scrollView().clientRect().height());

    // A second double-click hides the bar and brings the view back to the top.
    backgroundDoubleClick();
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
    EXPECT_EQ(form->scrollView().verticalPosition(), 0);
    EXPECT_EQ(form->printSwitch()->widget()->mapTo(form, QPoint(0, 0)).y(), 520);
}

TEST_F(Printing, TheThumbMovesTheContentWhereItIsReleased) {
    backgroundDoubleClick();
    QScrollBar* bar = form->scrollView().verticalBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_EQ(form->scrollView().verticalPosition(), 0);
    bar->setSliderDown(false);
    EXPECT_EQ(form->scrollView().verticalPosition(), 100);
}

TEST_F(Printing, NoBarWhereTheScreenIs700PixelsHigh) {
    open({0, 0, 1024, 768});
    backgroundDoubleClick();
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
    EXPECT_EQ(form->scrollView().verticalExtent(), 0);
    // The toggle is on all the same: the next double-click turns it off.
    EXPECT_TRUE(form->scrollView().verticalBarShown());
}

TEST_F(Printing, DoubleClicksOnControlsDoNotToggleTheBar) {
    QTest::mouseDClick(form->control<Button>("Button1")->widget(), Qt::LeftButton);
    QTest::mouseDClick(form->newWordKey()->widget(), Qt::LeftButton);
    QTest::mouseDClick(form->printSwitchLabel()->widget(), Qt::LeftButton);
    QTest::mouseDClick(form->answer()->widget(), Qt::LeftButton);
    EXPECT_FALSE(form->scrollView().verticalBarShown());
}

TEST_F(Printing, TheSwitchFlipsOnlyNonToOui) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"non", "oui"},  {"oui", "non"}, {"NON", "non"}, {"Oui", "non"},
                          {"oui ", "non"}, {"", "non"},    {"non ", "non"}};
    for (const Case& c : cases) {
        form->printSwitch()->lineEdit()->setText(c.before);
        switchDoubleClick();
        EXPECT_EQ(form->printSwitch()->lineEdit()->text(), c.after) << c.before;
    }
}

TEST_F(Printing, TheSwitchBringsTheViewBackToTheTop) {
    backgroundDoubleClick();
    form->scrollView().setVerticalPosition(220);
    switchDoubleClick();
    EXPECT_EQ(form->scrollView().verticalPosition(), 0);
    EXPECT_FALSE(form->scrollView().verticalBar()->isVisible());
    EXPECT_FALSE(form->scrollView().verticalBarShown());
    EXPECT_EQ(form->printSwitch()->lineEdit()->text(), "oui");
    switchDoubleClick();
    EXPECT_EQ(form->printSwitch()->lineEdit()->text(), "non");
}

// The print job.

TEST_F(Printing, ACompletedWordIsPrintedAloneAtTheTopLeftIn36PointArial) {
    printingOn();
    setModel("LAC");
    clickKeys("LA");
    EXPECT_TRUE(printer().documents.empty());
    clickKeys("C");
    ASSERT_EQ(printer().documents.size(), 1u);
    const auto& doc = printer().documents[0];
    EXPECT_TRUE(doc.closed);
    EXPECT_EQ(doc.name, "");
    EXPECT_EQ(pages(0), (Pages{{"LAC"}}));
    EXPECT_EQ(doc.pages[0].lines[0].x, 0);
    EXPECT_EQ(doc.pages[0].lines[0].y, 0);
    // 48 pixels on a 96 dpi screen are 36 points, 150 device pixels at 300 dpi.
    EXPECT_EQ(doc.font.pixelSize(), 150);
    EXPECT_EQ(QFontInfo(doc.font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(doc.font.bold());
    EXPECT_FALSE(doc.font.italic());
    EXPECT_EQ(form->colour(), colour::kRed);
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(harness->platform.textPrinter.printing());

    // Every completion is a document of its own with only its word.
    clickKeys("S");
    pressWhiteKey();
    setModel("LIT");
    clickKeys("LIT");
    ASSERT_EQ(printer().documents.size(), 3u);
    EXPECT_EQ(pages(1), (Pages{{"LAC"}}));
    EXPECT_EQ(pages(2), (Pages{{"LIT"}}));
}

// On finer screens the zones' 27-pixel font and the sheet's 48-pixel one are scaled
// by their whole point sizes (the figures are worked out in the scaling test), and
// the printer gets the sheet's size in points at the screen's resolution, in device
// pixels at 300 dpi.
TEST_F(Printing, OnAFinerScreenTheFontsScaleByWholePointsAndThePrintFontFollows) {
    struct Case {
        int dpi;
        int zone, sheet; // screen pixels
        int printed;     // device pixels
    };
    // 57 px at 120 dpi: 34 pt, 142 px; 76 at 144: 38 pt, 158; 93 at 192: 35 pt, 146.
    const Case cases[] = {{120, 32, 57, 142}, {144, 44, 76, 158}, {192, 51, 93, 146}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        open({0, 0, 1280, 1024}, nullptr, c.dpi);
        EXPECT_EQ(form->model()->lineEdit()->font().pixelSize(), c.zone);
        EXPECT_EQ(form->answer()->lineEdit()->font().pixelSize(), c.zone);
        EXPECT_EQ(form->hint()->lineEdit()->font().pixelSize(), c.zone);
        EXPECT_EQ(form->printSheet()->widget()->font().pixelSize(), c.sheet);
        printingOn();
        setModel("LAC");
        clickKeys("LAC");
        ASSERT_EQ(printer().documents.size(), 1u);
        EXPECT_EQ(printer().documents[0].font.pixelSize(), c.printed);
        EXPECT_EQ(pages(0), (Pages{{"LAC"}}));
    }
}

TEST_F(Printing, AtAnotherPrinterResolutionThePointSizeStays) {
    printer().dpi = 600;
    printingOn();
    setModel("A");
    clickKeys("A");
    ASSERT_EQ(printer().documents.size(), 1u);
    EXPECT_EQ(printer().documents[0].font.pixelSize(), 300);
}

TEST_F(Printing, NoJobUnlessTheSwitchReadsExactlyOui) {
    for (const char* s : {"non", "Oui", "oui ", " oui", "OUI", ""}) {
        form->printSwitch()->lineEdit()->setText(s);
        pressWhiteKey();
        setModel("LA");
        clickKeys("LA");
        EXPECT_EQ(form->colour(), colour::kRed);
    }
    EXPECT_TRUE(printer().documents.empty());
    // The sheet keeps what it held.
    EXPECT_EQ(form->printSheet()->lineCount(), 0);
    // Typing "oui" into the switch turns printing on.
    QLineEdit* sw = form->printSwitch()->lineEdit();
    QTest::mouseClick(sw, Qt::LeftButton);
    sw->selectAll();
    QTest::keyClicks(sw, "oui");
    clickKeys("S");
    EXPECT_EQ(printer().documents.size(), 1u);
}

TEST_F(Printing, AnEmptyModelWordPrintsOneEmptyPage) {
    printingOn();
    clickKeys("B");
    ASSERT_EQ(printer().documents.size(), 1u);
    EXPECT_EQ(pages(0), (Pages{{}}));
    EXPECT_TRUE(printer().documents[0].closed);
    EXPECT_EQ(form->printSheet()->lineCount(), 0);
}

TEST_F(Printing, AWordWiderThanTheSheetPrintsEachSheetLineInOrder) {
    printingOn();
    const char* word = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    setModel(word);
    form->answer()->setText(word);
    ASSERT_GE(form->printSheet()->lineCount(), 2);
    ASSERT_EQ(printer().documents.size(), 1u);
    const auto& lines = printer().documents[0].pages.at(0).lines;
    ASSERT_EQ(static_cast<int>(lines.size()), form->printSheet()->lineCount());
    QString joined;
    const int step = QFontMetrics(printer().documents[0].font).height() + 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x, 0);
        EXPECT_EQ(lines[i].y, static_cast<int>(i) * step);
        EXPECT_EQ(lines[i].text, text::toUnicode(form->printSheet()->line(static_cast<int>(i))));
        joined += lines[i].text;
    }
    EXPECT_EQ(joined, word);

    // The next, short word is printed alone.
    pressWhiteKey();
    setModel("LA");
    clickKeys("LA");
    EXPECT_EQ(pages(1), (Pages{{"LA"}}));
}

// While the error box is open the screen already shows the word the handlers wrote:
// the completed word, or the emptied answer after the white key.
TEST_F(Printing, TheScreenShowsTheNewWordWhileTheBoxIsOpen) {
    struct Row {
        const char* name;
        bool whiteKey; // else the key that completes the word
        const char* shown;
    };
    const Row rows[] = {{"a completing key", false, "LA"},
                        {"the white key with an empty model", true, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open();
        printer().available = false;
        printingOn();
        QString onScreen;
        QImage shot;
        harness->platform.whileOpen = [&](const TestPlatform::ShownError&) {
            onScreen = form->answer()->lineEdit()->text();
            shot = form->answer()->widget()->grab().toImage();
        };
        setModel("LA");
        clickKeys("L");
        if (r.whiteKey) {
            setModel("");
            QTest::mouseClick(form->newWordKey()->widget(), Qt::LeftButton);
        } else {
            QTest::mouseClick(keyFor('A'), Qt::LeftButton);
        }
        harness->platform.whileOpen = nullptr;
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(onScreen, QString::fromLatin1(r.shown));
        // The box showed over the same picture of the answer zone as after it.
        EXPECT_EQ(shot, form->answer()->widget()->grab().toImage());
    }
}

TEST_F(Printing, WithoutAPrinterEveryCompletionShowsTheError) {
    printer().available = false;
    printingOn();
    setModel("LA");
    clickKeys("LA");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, QStringLiteral("Imprimante sélectionnée incorrecte."));
    EXPECT_EQ(errors()[0].title, QStringLiteral("Motamo"));
    EXPECT_EQ(form->colour(), colour::kRed);
    EXPECT_EQ(form->answer()->text(), "LA");
    EXPECT_EQ(form->printSheet()->line(0), "LA");
    EXPECT_FALSE(harness->platform.textPrinter.printing());
    // A printer installed meanwhile does not help during this run.
    printer().available = true;
    clickKeys("S");
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_TRUE(printer().documents.empty());
    // The refusal that started the failing check still ends normally.
    EXPECT_EQ(form->hint()->left(), 96);
}

TEST_F(Printing, AKeyClickedWhileThePageIsSentRunsInsideTheJob) {
    printingOn();
    setModel("LAC");
    clickKeys("LA");
    QString shownMeanwhile;
    // Input waiting while the document closes: the child clicks S.
    QMetaObject::invokeMethod(
        qApp, [&] { shownMeanwhile = form->answer()->lineEdit()->text(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(keyFor('S'), "click", Qt::QueuedConnection);
    clickKeys("C");
    EXPECT_EQ(shownMeanwhile, "LAC");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, QStringLiteral("Impression en cours."));
    ASSERT_EQ(printer().documents.size(), 1u);
    EXPECT_TRUE(printer().documents[0].closed);
    EXPECT_EQ(pages(0), (Pages{{"LAC"}}));
    EXPECT_EQ(form->answer()->text(), "LAC");
    EXPECT_EQ(form->colour(), colour::kRed);
    // The printer is free again for the next word.
    clickKeys("S");
    EXPECT_EQ(printer().documents.size(), 2u);
}

} // namespace
