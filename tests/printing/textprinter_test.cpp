// SPDX-License-Identifier: GPL-3.0-or-later
// The printing rules of a page of text, and the real printer without a scheduler.
#include "apperror.h"
#include "qtprintdevice.h"
#include "recordingprinter.h"
#include "textprinter.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// One document of lines in 36-point Arial on a page of this printable size, as the
// text printer hands it to the device.
RecordingPrinter::Document printLines(QSize page, std::initializer_list<const char*> lines) {
    RecordingPrinter device;
    device.size = page;
    TextPrinter printer(device);
    printer.open();
    printer.setFont(QStringLiteral("Arial"), 36);
    for (const char* line : lines)
        printer.writeLine(line);
    printer.close();
    EXPECT_EQ(device.documents.size(), 1u);
    return device.documents.at(0);
}

// With no scheduler to ask there is no default printer: the document is refused,
// and Qt does not get to pick another printer.
TEST(RealPrinter, NoDefaultPrinterRefusesTheDocument) {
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
    qunsetenv("CUPS_SERVER");
}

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

// The step a job is opened with runs at each wait of that job (each new page, the
// hand-over) and goes when the job closes: the next job waits without it.
TEST(TextPrinterRules, TheWaitingStepBelongsToItsJob) {
    RecordingPrinter device;
    device.size = {2400, 1}; // room for one line a page
    TextPrinter printer(device);
    int steps = 0;
    printer.open([&] { ++steps; });
    printer.setFont(QStringLiteral("Arial"), 36);
    for (const char* line : {"A", "B", "C"})
        printer.writeLine(line);
    EXPECT_EQ(steps, 3); // a new page after each line
    printer.close();
    EXPECT_EQ(steps, 4);

    printer.open();
    printer.writeLine("D");
    printer.close();
    EXPECT_EQ(steps, 4);
    ASSERT_EQ(device.documents.size(), 2u);
    EXPECT_EQ(device.documents[0].pages.size(), 4u);
}

// A line wider than the page is cut between two characters as the user sees them,
// never inside one: an emoji, a flag, a letter with its accent.
TEST(TextPrinterRules, ALineIsCutBetweenCharactersNeverInsideOne) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");
    const QString accented = QStringLiteral("e\u0301");
    for (const QString& c : {emoji, flag, accented}) {
        RecordingPrinter device;
        TextPrinter printer(device);
        printer.open();
        printer.setFont(QStringLiteral("Arial"), 36);
        const QString line = c.repeated(40);
        device.size.setWidth(device.textWidth(c.repeated(3)) + device.textWidth(c) / 2);
        printer.writeLine(text::fromUnicode(line));
        printer.close();
        QString joined;
        for (const auto& l : device.documents.at(0).pages.at(0).lines) {
            EXPECT_EQ(l.text, c.repeated(l.text.size() / c.size())) << l.text.toStdString();
            joined += l.text;
        }
        EXPECT_EQ(joined, line);
        EXPECT_GT(device.documents[0].pages[0].lines.size(), 1u);
    }
}

// A line wider than the page goes on the next lines, each cut after the last
// character that fits.
TEST(TextPrinterRules, ALineWiderThanThePageIsCutAfterTheLastCharacterThatFits) {
    const RecordingPrinter::Document doc = printLines({400, 3400}, {"ABCDEFGHIJ"});
    const QFontMetrics m(doc.font);
    const auto& lines = doc.pages.at(0).lines;
    ASSERT_GE(lines.size(), 2u);
    QString joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x, 0);
        EXPECT_EQ(lines[i].y, static_cast<int>(i) * (m.height() + 2));
        EXPECT_LE(m.horizontalAdvance(lines[i].text), 400);
        joined += lines[i].text;
        // Cut after the last character that fits: one more would not.
        if (i + 1 < lines.size()) {
            EXPECT_GT(m.horizontalAdvance(lines[i].text + lines[i + 1].text.left(1)), 400);
        }
    }
    EXPECT_EQ(joined, "ABCDEFGHIJ");
}

TEST(TextPrinterRules, ANewPageWhenTheNextLineWouldComeTooLow) {
    // Room for a few lines only: 150-pixel characters, a 1000-pixel page.
    const RecordingPrinter::Document doc = printLines({300, 1000}, {"ABCDEFGHIJKLMNOP"});
    const int h = QFontMetrics(doc.font).height();
    ASSERT_GE(doc.pages.size(), 2u);
    QString joined;
    for (const auto& page : doc.pages) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_EQ(page.lines.front().y, 0);
        for (const auto& l : page.lines) {
            EXPECT_LE(l.y, 1000 - 2 * h);
            joined += l.text;
        }
    }
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOP");
    // The first page holds every line whose top lies within H - 2h.
    const int perPage = (1000 - 2 * h) / (h + 2) + 1;
    EXPECT_EQ(static_cast<int>(doc.pages[0].lines.size()), perPage);
}

TEST(TextPrinterRules, AnEmptyLineStepsByTheCharacterHeight) {
    const RecordingPrinter::Document doc = printLines({2400, 3400}, {"", "B", "C"});
    const auto& lines = doc.pages.at(0).lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, 150 + 2);
    EXPECT_EQ(lines[1].y, 150 + 2 + QFontMetrics(doc.font).height() + 2);
}

} // namespace
