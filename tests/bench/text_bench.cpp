// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a box's text and comparing it cost for the worst texts a box can
// hold: as many letters of a letter and 30 marks each as fit in 32 767 units, one
// letter under every mark that fits (what a box held before characters were
// bounded), and plain letters.
#include "text.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBoxUnits = 32767;

QString accented(int marks) {
    return QStringLiteral("e") + QString(marks, QChar(0x0301));
}

QString boxText(int which) {
    switch (which) {
    case 0:
        return QString(kBoxUnits, QLatin1Char('L'));
    case 1:
        return accented(30).repeated(kBoxUnits / 31);
    default:
        return accented(kBoxUnits - 1);
    }
}

const char* const kNames[] = {"plain letters", "letters of 30 marks", "one letter, 32 766 marks"};

// A control read (its first 255 characters) and the comparison with the same text
// read again, as the word check does.
void BM_ReadAndCompareBoxText(benchmark::State& state) {
    const QString held = boxText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Text a = text::fromControl(held);
        const Text b = text::fromControl(held);
        benchmark::DoNotOptimize(a == b);
    }
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ReadAndCompareBoxText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Bounding the characters of a text that comes into a box, at every change.
void BM_BoundCharacters(benchmark::State& state) {
    const QString held = boxText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QString s = held;
        text::boundCharacters(s);
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_BoundCharacters)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
