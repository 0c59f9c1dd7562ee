// SPDX-License-Identifier: GPL-3.0-or-later
// What the worst texts a box accepts cost when they are pasted: one letter under a
// hundred thousand combining marks, and plain letters beyond what a box keeps, from
// the paste to the window painted again.
#include "edit.h"
#include "letterswindow.h"
#include "memo.h"
#include "testplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    TestPlatform platform;
    letters::LettersWindow form{platform};
    Window() { form.showOnScreen(); }
};

// "e" and count combining acute accents: one character as the user sees it.
QString accented(int count) {
    return QStringLiteral("e") + QString(count, QChar(0x0301));
}

enum class Box { Answer, Model };

// Ctrl+V into the box, the handlers it runs, then everything the window does next,
// painting included.
void pasteInto(benchmark::State& state, Box which, const QString& text) {
    Window w;
    Edit* box = which == Box::Answer ? w.form.answer() : w.form.model();
    QLineEdit* line = box->lineEdit();
    QGuiApplication::clipboard()->setText(text);
    line->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        line->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        w.form.repaint();
    }
    state.counters["units"] = static_cast<double>(line->text().size());
}

void BM_PasteCombiningMarksIntoAnswer(benchmark::State& state) {
    pasteInto(state, Box::Answer, accented(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PasteCombiningMarksIntoAnswer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_PasteCombiningMarksIntoModel(benchmark::State& state) {
    pasteInto(state, Box::Model, accented(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PasteCombiningMarksIntoModel)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// As many letters of 30 marks each, the most a character keeps, as a box holds.
void BM_PasteFullyMarkedLettersIntoModel(benchmark::State& state) {
    pasteInto(state, Box::Model, accented(30).repeated(32767 / 31));
}
BENCHMARK(BM_PasteFullyMarkedLettersIntoModel)->Unit(benchmark::kMillisecond);

void BM_PasteLongPlainTextIntoAnswer(benchmark::State& state) {
    pasteInto(state, Box::Answer, QString(static_cast<int>(state.range(0)), QLatin1Char('L')));
}
BENCHMARK(BM_PasteLongPlainTextIntoAnswer)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
