// SPDX-License-Identifier: GPL-3.0-or-later
// The print job on the real printer device, with a printing system that answers
// when the test says: the page drawn into a PDF, the hand-over, what the teacher is
// told when the system does not take the document, and the window handling input
// while the system is asked.
#include "edit.h"
#include "lettersfixture.h"
#include "memo.h"
#include "qtprintdevice.h"
#include "speedbutton.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Runs f from the event loop, as a system's answer or the user's input would come.
void later(std::function<void()> f) {
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

// A printing system whose answers the test gives. Queued answers are given from the
// event loop, one a request; a request with none left waits for the test.
class FakePrintSystem : public PrintSystem {
public:
    std::deque<Lookup> lookupAnswers;
    std::deque<QString> submitAnswers;
    // Run from the event loop after each request has come.
    std::function<void()> onRequest;

    std::vector<std::function<void(Lookup)>> lookups;
    struct Submission {
        Printer printer;
        QByteArray pdf;
    };
    std::vector<Submission> submissions;
    std::function<void(QString)> pendingSubmit;

    void findDefaultPrinter(std::function<void(Lookup)> answer) override {
        lookups.push_back(answer);
        if (!lookupAnswers.empty()) {
            Lookup a = lookupAnswers.front();
            lookupAnswers.pop_front();
            later([answer, a] { answer(a); });
        }
        if (onRequest) later(onRequest);
    }
    void submit(const Printer& printer, const QByteArray& pdf,
                std::function<void(QString)> answer) override {
        submissions.push_back({printer, pdf});
        pendingSubmit = answer;
        if (!submitAnswers.empty()) {
            QString a = submitAnswers.front();
            submitAnswers.pop_front();
            later([this, a] { answerSubmit(a); });
        }
        if (onRequest) later(onRequest);
    }
    void answerSubmit(const QString& failure) {
        if (const auto f = std::exchange(pendingSubmit, nullptr)) f(failure);
    }
};

// The real device, with a note of the text drawn on each document: what its page
// reads.
class WatchedDevice : public PrintDevice {
public:
    explicit WatchedDevice(PrintDevice& device) : device_(device) {}

    std::vector<QString> drawn;

    bool open(const WhileWaiting& w) override { return device_.open(w); }
    void beginDocument(const QString& name) override {
        drawn.emplace_back();
        device_.beginDocument(name);
    }
    QSize printableSize() const override { return device_.printableSize(); }
    int resolutionY() const override { return device_.resolutionY(); }
    void setFont(const QFont& font) override { device_.setFont(font); }
    int textWidth(const QString& s) const override { return device_.textWidth(s); }
    int textHeight() const override { return device_.textHeight(); }
    int charHeight() const override { return device_.charHeight(); }
    void drawText(int x, int y, const QString& s) override {
        drawn.back() += s;
        device_.drawText(x, y, s);
    }
    void newPage(const WhileWaiting& w) override { device_.newPage(w); }
    void endDocument(const WhileWaiting& w) override { device_.endDocument(w); }
    QString failure() const override { return device_.failure(); }

private:
    PrintDevice& device_;
};

PrintSystem::Printer printerQ() {
    PrintSystem::Printer p;
    p.name = QStringLiteral("Q");
    p.media = "iso_a4_210x297mm";
    return p;
}

PrintSystem::Lookup found(PrintSystem::Printer p = printerQ()) {
    return {p, {}};
}

QString notPrinted(const QString& why) {
    return QStringLiteral("Le mot n'a pas été imprimé : ") + why + QLatin1Char('.');
}

class PrintHandOver : public LettersTest {
protected:
    void SetUp() override { openOn(printer); }
    // The window goes before the printers it prints through.
    void TearDown() override { harness.reset(); }
    void openOn(TextPrinter& p) {
        open({0, 0, 640, 480}, &p);
        form->printSwitch()->lineEdit()->setText("oui");
        form->model()->lineEdit()->setText("LAC");
    }
    void newWord() { pressWhiteKey(); }
    // Lets the system answer every step of a print at once but the one a test waits
    // at: the default printer's lookup, or the document's hand-over.
    void waitAt(bool atLookup) {
        if (atLookup)
            system.submitAnswers = {QString()};
        else
            system.lookupAnswers = {found()};
    }
    // Answers the step that waitAt kept waiting.
    void answerWaitedStep(bool atLookup) {
        if (atLookup)
            system.lookups.back()(found());
        else
            system.answerSubmit({});
    }
    std::vector<QString> errorTexts() const {
        std::vector<QString> out;
        for (const auto& e : harness->platform.errors)
            out.push_back(e.text);
        return out;
    }

    FakePrintSystem system;
    QtPrintDevice device{system};
    TextPrinter printer{device};
};

using Texts = std::vector<QString>;

int pageCount(const QByteArray& pdf) {
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type /Page\\b")));
}

TEST_F(PrintHandOver, TheWordGoesToTheDefaultPrinterAsAPdfPage) {
    system.lookupAnswers = {found()};
    system.submitAnswers = {QString(), QString()};
    clickKeys("LAC");
    ASSERT_EQ(system.submissions.size(), 1u);
    const auto& s = system.submissions[0];
    EXPECT_EQ(s.printer.name, "Q");
    EXPECT_TRUE(s.pdf.startsWith("%PDF"));
    EXPECT_EQ(pageCount(s.pdf), 1);
    const QRegularExpression a4("/MediaBox \\[0 0 595(\\.0*)? 842(\\.0*)?\\]");
    EXPECT_TRUE(a4.match(QString::fromLatin1(s.pdf)).hasMatch()) << "not an A4 page";
    EXPECT_TRUE(harness->platform.errors.empty());
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(form->colour(), colour::kRed);

    // The printer chosen at the first word serves the next ones.
    newWord();
    clickKeys("LAC");
    EXPECT_EQ(system.submissions.size(), 2u);
    EXPECT_EQ(system.lookups.size(), 1u);
}

// The teacher is told why the word was not printed, and the next word prints.
TEST_F(PrintHandOver, ADocumentTheSystemDoesNotTakeIsReported) {
    const QString reasons[] = {PrintSystem::noAnswer(), PrintSystem::stopped(),
                               PrintSystem::notAccepting("Q"), PrintSystem::gone("Q"),
                               PrintSystem::refused("Forbidden")};
    system.lookupAnswers = {found()};
    std::size_t shown = 0;
    for (const QString& why : reasons) {
        system.submitAnswers = {why, QString()};
        const std::size_t sent = system.submissions.size();
        newWord();
        clickKeys("LAC");
        ASSERT_EQ(harness->platform.errors.size(), shown + 1) << why.toStdString();
        EXPECT_EQ(harness->platform.errors.back().text, notPrinted(why));
        EXPECT_EQ(harness->platform.errors.back().title, "Motamo");
        EXPECT_FALSE(printer.printing());
        EXPECT_EQ(form->colour(), colour::kRed);
        EXPECT_EQ(form->answer()->text(), "LAC");

        newWord();
        clickKeys("LAC");
        EXPECT_EQ(system.submissions.size(), sent + 2);
        EXPECT_EQ(harness->platform.errors.size(), ++shown);
    }
    EXPECT_EQ(errorTexts()[2],
              QStringLiteral("Le mot n'a pas été imprimé : l'imprimante « Q » n'accepte plus de "
                             "documents."));
}

// While the system is asked (for the default printer at the first word, or to take
// the document), the window takes input: a key clicked runs inside the print job,
// and the word it completes again finds the printer busy.
TEST_F(PrintHandOver, WhileTheSystemIsAskedTheWindowTakesInput) {
    for (const bool atLookup : {true, false}) {
        SCOPED_TRACE(atLookup ? "the default printer" : "the document");
        system.lookups.clear();
        system.submissions.clear();
        // A fresh device: no printer chosen yet.
        QtPrintDevice fresh(system);
        TextPrinter freshPrinter(fresh);
        openOn(freshPrinter);
        clickKeys("LA");

        waitAt(atLookup);
        QString shownMeanwhile;
        bool acted = false;
        system.onRequest = [&] {
            // A second request would be a second job: it fails, rather than waits.
            if (system.lookups.size() > 1) system.lookups.back()(PrintSystem::Lookup{});
            if (system.submissions.size() > 1) system.answerSubmit(PrintSystem::noAnswer());
            const bool waiting =
                atLookup ? system.submissions.empty() : !system.submissions.empty();
            if (acted || !waiting) return;
            acted = true;
            // The request waits: the child clicks S, then the system answers.
            shownMeanwhile = form->answer()->lineEdit()->text();
            QTest::mouseClick(keyFor('S'), Qt::LeftButton);
            answerWaitedStep(atLookup);
        };
        clickKeys("C");
        system.onRequest = nullptr;

        EXPECT_EQ(shownMeanwhile, "LAC");
        ASSERT_EQ(harness->platform.errors.size(), 1u);
        EXPECT_EQ(harness->platform.errors[0].text, "Impression en cours.");
        EXPECT_EQ(system.lookups.size(), 1u);
        EXPECT_EQ(system.submissions.size(), 1u);
        EXPECT_EQ(form->answer()->text(), "LAC");
        EXPECT_EQ(form->colour(), colour::kRed);
        EXPECT_FALSE(freshPrinter.printing());
        // The window goes before the printer it prints through.
        harness.reset();
    }
}

// The first word's page waits for the system (for the default printer, or to take the
// document); meanwhile the teacher types the next model word, presses the white key,
// and the child completes that word too. The second word is refused, and the page in
// progress prints the first word as it was completed.
TEST_F(PrintHandOver, AWordRefusedWhileAPageWaitsChangesNothingOfThatPage) {
    for (const bool atLookup : {true, false}) {
        SCOPED_TRACE(atLookup ? "the default printer" : "the document");
        system.lookups.clear();
        system.submissions.clear();
        QtPrintDevice fresh(system);
        WatchedDevice watched(fresh);
        TextPrinter watchedPrinter(watched);
        openOn(watchedPrinter);
        waitAt(atLookup);
        bool acted = false;
        system.onRequest = [&] {
            const bool waiting =
                atLookup ? system.submissions.empty() : !system.submissions.empty();
            if (acted || !waiting) return;
            acted = true;
            setModel("BUS");
            newWord();
            clickKeys("BUS");
            answerWaitedStep(atLookup);
        };
        clickKeys("LAC");
        system.onRequest = nullptr;

        ASSERT_TRUE(acted);
        EXPECT_EQ(errorTexts(), (Texts{"Impression en cours."}));
        EXPECT_EQ(system.submissions.size(), 1u);
        EXPECT_EQ(watched.drawn, (Texts{"LAC"}));
        EXPECT_EQ(form->printSheet()->line(0), "LAC");
        EXPECT_EQ(form->answer()->text(), "BUS");
        EXPECT_FALSE(watchedPrinter.printing());

        // The printer is free again: the next completion prints its own word.
        system.submitAnswers = {QString()};
        newWord();
        clickKeys("BUS");
        EXPECT_EQ(watched.drawn, (Texts{"LAC", "BUS"}));
        EXPECT_EQ(system.submissions.size(), 2u);
        EXPECT_EQ(harness->platform.errors.size(), 1u);
        // The window goes before the printer it prints through.
        harness.reset();
    }
}

// While a page waits for the system, what the child does is on screen at once: the
// white key empties the answer zone and the keys clicked then show their letters,
// before the system answers.
TEST_F(PrintHandOver, WhileAPageWaitsTheAnswerZoneShowsWhatTheChildDoes) {
    for (const bool atLookup : {true, false}) {
        SCOPED_TRACE(atLookup ? "the default printer" : "the document");
        QtPrintDevice fresh(system);
        TextPrinter freshPrinter(fresh);
        openOn(freshPrinter);
        waitAt(atLookup);
        clickKeys("LA");
        std::vector<QString> shown;
        bool acted = false;
        system.onRequest = [&] {
            const bool waiting = atLookup ? system.lookups.size() == 1 && system.submissions.empty()
                                          : system.submissions.size() == 1;
            if (acted || !waiting) return;
            acted = true;
            const auto see = [&] { shown.push_back(form->answer()->lineEdit()->text()); };
            see();
            newWord();
            see();
            clickKeys("L");
            see();
            clickKeys("X"); // refused: the hint shows the expected letter
            see();
            clickKeys("A");
            see();
            answerWaitedStep(atLookup);
        };
        clickKeys("C");
        system.onRequest = nullptr;

        ASSERT_TRUE(acted);
        EXPECT_EQ(shown, (Texts{"LAC", "", "L", "L", "LA"}));
        EXPECT_EQ(answer(), "LA");
        EXPECT_TRUE(harness->platform.errors.empty());
        harness.reset();
        system.lookups.clear();
        system.submissions.clear();
    }
}

TEST_F(PrintHandOver, WithNoDefaultPrinterEveryWordIsRefusedForTheRun) {
    system.lookupAnswers = {PrintSystem::Lookup{}, found()};
    clickKeys("LAC");
    newWord();
    clickKeys("LAC");
    EXPECT_EQ(errorTexts(), (Texts{"Imprimante sélectionnée incorrecte.",
                                   "Imprimante sélectionnée incorrecte."}));
    EXPECT_EQ(system.lookups.size(), 1u);
    EXPECT_TRUE(system.submissions.empty());
}

TEST_F(PrintHandOver, ADefaultPrinterNotToldIsAskedForAgainAtTheNextWord) {
    system.lookupAnswers = {PrintSystem::Lookup{{}, PrintSystem::noAnswer()}, found()};
    system.submitAnswers = {QString()};
    clickKeys("LAC");
    EXPECT_EQ(errorTexts(), (Texts{notPrinted(PrintSystem::noAnswer())}));
    EXPECT_TRUE(system.submissions.empty());
    EXPECT_FALSE(printer.printing());

    newWord();
    clickKeys("LAC");
    EXPECT_EQ(system.lookups.size(), 2u);
    EXPECT_EQ(system.submissions.size(), 1u);
    EXPECT_EQ(harness->platform.errors.size(), 1u);
}

// The program ends (Alt+F4, SIGTERM) while the system does not answer: the print job
// ends at once, quietly, and the event loop ends.
TEST_F(PrintHandOver, TheProgramEndingWhileTheSystemIsAskedEndsThePrintJobAtOnce) {
    for (const bool atLookup : {true, false}) {
        SCOPED_TRACE(atLookup ? "the default printer" : "the document");
        QtPrintDevice fresh(system);
        TextPrinter freshPrinter(fresh);
        openOn(freshPrinter);
        system.lookupAnswers.clear();
        if (!atLookup) system.lookupAnswers = {found()};
        system.submitAnswers.clear();
        const std::size_t sent = system.submissions.size();
        system.onRequest = [&] {
            // Only the request that hangs: the lookup answered comes first.
            if (atLookup || system.submissions.size() > sent) QCoreApplication::exit(0);
        };
        bool returned = false;
        later([&] {
            clickKeys("LAC");
            returned = true;
        });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        system.onRequest = nullptr;
        system.pendingSubmit = nullptr;

        EXPECT_TRUE(returned);
        EXPECT_TRUE(harness->platform.errors.empty());
        EXPECT_FALSE(freshPrinter.printing());
        EXPECT_EQ(form->colour(), colour::kRed);
        // The window goes before the printer it prints through.
        harness.reset();
    }
}

// The printable area is the default page within the border the printer cannot print
// in, at 1200 dpi: the program adds no margin of its own.
TEST(QtPrintDeviceTest, ThePrintableAreaIsTheDefaultPageWithinThePrintersOwnBorder) {
    struct Case {
        const char* media;
        int width, length;            // hundredths of a millimetre
        int left, top, right, bottom; // hundredths of a millimetre
        QSize printable;              // device pixels at 1200 dpi
    };
    // Qt lays the page out in whole points, 1200 / 72 pixels each: A4 is 595 x 842 pt,
    // 9917 x 14033 pixels (9916.7, 14033.3); Letter 612 x 792 pt, and 3 mm are 9 pt
    // (8.5), so 594 x 774 pt within them, 9900 x 12900 pixels; 6.35 mm are 18 pt and
    // 4.23 mm 12 pt (11.99): 559 x 818 pt, 9317 x 13633 pixels.
    const Case cases[] = {
        {"iso_a4_210x297mm", 21000, 29700, 0, 0, 0, 0, {9917, 14033}},
        {"na_letter_8.5x11in", 21590, 27940, 300, 300, 300, 300, {9900, 12900}},
        {"iso_a4_210x297mm", 21000, 29700, 635, 423, 635, 423, {9317, 13633}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.media);
        FakePrintSystem system;
        PrintSystem::Printer p = printerQ();
        p.media = c.media;
        p.width = c.width;
        p.length = c.length;
        p.left = c.left;
        p.top = c.top;
        p.right = c.right;
        p.bottom = c.bottom;
        system.lookupAnswers = {found(p)};
        QtPrintDevice device(system);
        ASSERT_TRUE(device.open({}));
        EXPECT_EQ(device.resolutionY(), 1200);
        EXPECT_EQ(device.printableSize(), c.printable);
    }
}

} // namespace
