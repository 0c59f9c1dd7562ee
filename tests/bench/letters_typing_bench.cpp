// SPDX-License-Identifier: GPL-3.0-or-later
// What a key typed into the info panel costs when it already holds a long paragraph,
// from the key to the window painted again: a letter (and the backspace that takes it
// back), and a mark onto a letter that holds the most marks, which the panel leaves
// out. Beside them, as the floor, a bare Qt box of the same size, font and text.
// scripts/typing-count.sh counts the instructions of each key with callgrind.
#include "button.h"
#include "letterswindow.h"
#include "memo.h"
#include "testplatform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// 35 004 letters and spaces in one paragraph.
QString longParagraph() {
    return QStringLiteral("lapin ").repeated(5834);
}

struct Window {
    TestPlatform platform;
    letters::LettersWindow form{platform};
    Window() {
        form.showOnScreen();
        form.infoButton()->pushButton()->click();
    }
};

// Each benchmark types this many times: scripts/typing-count.sh counts per key.
constexpr int kIterations = 20;

// One key, then everything the window does next, painting included.
[[gnu::noinline]] void typeKey(QWidget* window, QWidget* box, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
    QApplication::processEvents();
    window->repaint();
}

// The box holds the paragraph, then tail, with the cursor at the end.
void fill(QPlainTextEdit* box, const QString& tail) {
    // No blinking cursor: its repaints would come whenever the clock says.
    QApplication::setCursorFlashTime(0);
    box->setPlainText(longParagraph() + tail);
    box->moveCursor(QTextCursor::End);
    box->setFocus();
    QApplication::processEvents();
}

void letterAndBackspace(benchmark::State& state, QWidget* window, QPlainTextEdit* box) {
    fill(box, {});
    for (auto _ : state) {
        typeKey(window, box, Qt::Key_A, QStringLiteral("a"));
        typeKey(window, box, Qt::Key_Backspace, {});
    }
    state.counters["units"] = static_cast<double>(box->document()->characterCount());
}

void markOntoFullLetter(benchmark::State& state, QWidget* window, QPlainTextEdit* box) {
    fill(box, QStringLiteral("e") + QString(30, QChar(0x0301)));
    for (auto _ : state)
        typeKey(window, box, Qt::Key_unknown, QString(QChar(0x0301)));
    state.counters["units"] = static_cast<double>(box->document()->characterCount());
}

void BM_PanelLetter(benchmark::State& state) {
    Window w;
    letterAndBackspace(state, &w.form, w.form.infoPanel()->textEdit());
}
BENCHMARK(BM_PanelLetter)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

void BM_PanelMarkOntoFullLetter(benchmark::State& state) {
    Window w;
    markOntoFullLetter(state, &w.form, w.form.infoPanel()->textEdit());
}
BENCHMARK(BM_PanelMarkOntoFullLetter)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

// The floor: a bare box where the panel is, in its font, with Qt's own history.
struct Bare {
    Window w;
    QPlainTextEdit box{&w.form};
    Bare() {
        QPlainTextEdit* panel = w.form.infoPanel()->textEdit();
        panel->hide();
        box.setGeometry(panel->geometry());
        box.setFont(panel->font());
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box.show();
    }
};

void BM_BareLetter(benchmark::State& state) {
    Bare b;
    letterAndBackspace(state, &b.w.form, &b.box);
}
BENCHMARK(BM_BareLetter)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

} // namespace
