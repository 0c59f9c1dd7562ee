// SPDX-License-Identifier: GPL-3.0-or-later
// What a child's click costs, the longest cascade of nested word checks, and the
// start-up to the first painted frame against a bare Qt window of as many controls.
#include "button.h"
#include "edit.h"
#include "letterswindow.h"
#include "testplatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    TestPlatform platform;
    letters::LettersWindow form{platform};
    Window() { form.showOnScreen(); }
};

// A correct key and the grey key that takes it back: two clicks, two checks.
void BM_KeyClick(benchmark::State& state) {
    Window w;
    w.form.model()->setText("LAPIN");
    QPushButton* l = w.form.control<Button>("Button10")->pushButton();
    QPushButton* grey = w.form.eraseKey()->pushButton();
    for (auto _ : state) {
        l->click();
        grey->click();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeyClick);

// A wrong key: the refusal, its nested check and the hint.
void BM_RefusedKeyClick(benchmark::State& state) {
    Window w;
    w.form.model()->setText("LAPIN");
    QPushButton* z = w.form.control<Button>("Button26")->pushButton();
    for (auto _ : state)
        z->click();
    benchmark::DoNotOptimize(w.form.hint()->text());
}
BENCHMARK(BM_RefusedKeyClick);

// n characters cut back to the empty common prefix with a changed model word: n + 1
// checks, one inside the other.
void cascade(benchmark::State& state, int n) {
    Window w;
    const Text full(n, 'A');
    const Text other(n, 'C');
    for (auto _ : state) {
        state.PauseTiming();
        w.form.model()->setText(full);
        w.form.answer()->setText(full);
        w.form.model()->setText("B");
        state.ResumeTiming();
        w.form.answer()->setText(other);
    }
    if (!w.form.answer()->text().empty())
        state.SkipWithError("the cascade did not cut the answer back");
}

// The longest: 255 characters, 256 checks.
void BM_LongestCascade(benchmark::State& state) {
    cascade(state, 255);
}
BENCHMARK(BM_LongestCascade)->Unit(benchmark::kMicrosecond);

// The cascade from answers of 8 to 255 characters: the time per nested check
// ("per_check") must not grow with the answer's length.
void BM_CascadeByLength(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    cascade(state, n);
    // n + 1 checks: the first and one for each removed character.
    state.counters["per_check"] = benchmark::Counter(static_cast<double>(n + 1),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_CascadeByLength)->Arg(8)->Arg(32)->Arg(128)->Arg(255)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TestPlatform platform;
        letters::LettersWindow form(platform);
        form.showOnScreen();
        form.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The same number of controls as the letters window, made directly with Qt.
void BM_BareQtWindowToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        for (int i = 0; i < 36; ++i)
            (new QPushButton(QStringLiteral("A"), &window))->setGeometry(90, 32, 49, 25);
        for (int i = 0; i < 4; ++i)
            (new QLineEdit(&window))->setGeometry(56, 403, 489, 40);
        for (int i = 0; i < 2; ++i)
            (new QPlainTextEdit(&window))->hide();
        for (int i = 0; i < 3; ++i)
            (new QWidget(&window))->setGeometry(544, 256, 57, 33);
        window.setGeometry(0, 0, 640, 480);
        window.show();
        window.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareQtWindowToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
