// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <limits>
#include <ostream>

struct TextAccess {
    static QString& units(Text& t) { return t.units_; }
    static const QString& units(const Text& t) { return t.units_; }
    static QList<int>& ends(Text& t) { return t.ends_; }
    static const QList<int>& ends(const Text& t) { return t.ends_; }
};

namespace {

using A = TextAccess;

// The characters of Windows-1252 above U+02FF.
constexpr std::array<char16_t, 17> kHighWindows1252 = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020,
    0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};

// A unit that is a character of its own whatever stands around it: below U+0300,
// where the combining marks begin, no unit joins its neighbours, and neither does any
// character of Windows-1252. A carriage return and a line feed count as two
// characters, though Unicode makes one of them.
bool standsAlone(char16_t u) {
    if (u < 0x0300) return true;
    return u >= 0x2013 && u <= 0x2122 &&
           std::find(kHighWindows1252.begin(), kHighWindows1252.end(), u) != kHighWindows1252.end();
}

bool allStandAlone(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return standsAlone(c.unicode()); });
}

// No bound on the number of characters: the largest size, which is 32 bits wide on
// a 32-bit system (LLONG_MAX would wrap to -1 there).
constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();

// Appends to ends where each character of s from unit `from` on ends (a boundary
// there), at most limit characters. Only a piece of s as large as the characters
// sought can fill is looked at, doubled while one character is longer than that.
void segment(QStringView s, qsizetype from, QList<int>& ends, qsizetype limit) {
    qsizetype found = 0;
    qsizetype piece = 2 * std::min<qsizetype>(limit, s.size()) + 16;
    while (from < s.size() && found < limit) {
        qsizetype end = std::min(s.size(), from + piece);
        // A surrogate pair is never cut: the next unit decides whether a break comes.
        if (end < s.size() && QChar::isHighSurrogate(s[end - 1].unicode())) ++end;
        const bool whole = end == s.size();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s.sliced(from, end - from));
        qsizetype start = 0;
        bool any = false;
        for (qsizetype b = finder.toNextBoundary(); b > 0 && found < limit;
             b = finder.toNextBoundary()) {
            // The piece's own end is a break only at the end of the whole text.
            if (b == end - from && !whole) break;
            if (b - start == 2 && s[from + start] == u'\r') {
                ends.push_back(static_cast<int>(from + start + 1));
                if (++found == limit) break;
            }
            ends.push_back(static_cast<int>(from + b));
            ++found;
            start = b;
            any = true;
        }
        if (!any && !whole) {
            piece *= 2;
            continue;
        }
        from += start;
        if (whole) break;
    }
}

// Every unit a character of its own: the ends are not kept.
void normalise(Text& t) {
    if (A::ends(t).size() == A::units(t).size()) A::ends(t).clear();
}

int endOf(const Text& t, qsizetype i) {
    return A::ends(t).isEmpty() ? static_cast<int>(i + 1) : A::ends(t)[i];
}

int startOf(const Text& t, qsizetype i) {
    return i == 0 ? 0 : endOf(t, i - 1);
}

// a followed by b, the first limit characters. Only where they meet can characters
// join (a letter and a combining accent, two halves of a flag), so only a's last
// character and b are looked at again.
Text concat(const Text& a, const Text& b, qsizetype limit) {
    Text r;
    const QString& ua = A::units(a);
    const QString& ub = A::units(b);
    const int la = text::length(a);
    if (ub.isEmpty() || ua.isEmpty() ||
        (A::ends(a).isEmpty() && A::ends(b).isEmpty() && standsAlone(ua.back().unicode()) &&
         standsAlone(ub.front().unicode()))) {
        r = ua.isEmpty() ? b : a;
        if (!ua.isEmpty() && !ub.isEmpty()) {
            A::units(r) = ua + ub;
            A::ends(r).clear();
        }
        if (text::length(r) > limit) r = text::copy(r, 1, static_cast<int>(limit));
        return r;
    }
    A::units(r) = ua + ub;
    QList<int>& ends = A::ends(r);
    const qsizetype keep = std::min<qsizetype>(la - 1, limit);
    ends.reserve(keep + 1);
    for (qsizetype i = 0; i < keep; ++i)
        ends.push_back(endOf(a, i));
    if (keep < limit) segment(A::units(r), startOf(a, keep), ends, limit - keep);
    A::units(r).truncate(ends.isEmpty() ? 0 : ends.back());
    normalise(r);
    return r;
}

} // namespace

Text::Text(const char* utf8) : Text(text::fromUnicode(QString::fromUtf8(utf8))) {}

Text::Text(int count, char c)
    : units_(std::max(count, 0), QLatin1Char(static_cast<unsigned char>(c))) {}

std::ostream& operator<<(std::ostream& os, const Text& t) {
    return os << text::toUnicode(t).toStdString();
}

namespace text {

QString toUnicode(const Text& t) {
    return A::units(t);
}

Text fromUnicode(const QString& s) {
    Text t;
    A::units(t) = s;
    if (!allStandAlone(s)) {
        segment(s, 0, A::ends(t), kNoLimit);
        normalise(t);
    }
    return t;
}

Text fromControl(const QString& s) {
    Text t;
    // The unit after the last one read decides whether that one ends a character.
    if (allStandAlone(QStringView(s).left(kMaxLength + 1))) {
        A::units(t) = s.left(kMaxLength);
        return t;
    }
    QList<int>& ends = A::ends(t);
    segment(s, 0, ends, kMaxLength);
    A::units(t) = s.left(ends.isEmpty() ? 0 : ends.back());
    normalise(t);
    return t;
}

Text join(const Text& a, const Text& b) {
    return concat(a, b, kMaxLength);
}

Text copy(const Text& s, int index, int count) {
    if (index < 1) index = 1;
    const qsizetype n = length(s);
    if (index > n || count < 1) return {};
    const qsizetype first = index - 1;
    const qsizetype last = std::min<qsizetype>(n, first + count);
    if (first == 0 && last == n) return s;
    const int start = startOf(s, first);
    const int end = endOf(s, last - 1);
    Text r;
    A::units(r) = A::units(s).mid(start, end - start);
    if (!A::ends(s).isEmpty()) {
        QList<int>& ends = A::ends(r);
        ends.reserve(last - first);
        for (qsizetype i = first; i < last; ++i)
            ends.push_back(A::ends(s)[i] - start);
        normalise(r);
    }
    return r;
}

void remove(Text& s, int index, int count) {
    const int n = length(s);
    if (index < 1 || index > kMaxLength || count < 1 || index > n) return;
    const Text head = copy(s, 1, index - 1);
    const Text tail = count >= n - index + 1 ? Text() : copy(s, index + count, n);
    s = concat(head, tail, kNoLimit);
}

int length(const Text& s) {
    return static_cast<int>(A::ends(s).isEmpty() ? A::units(s).size() : A::ends(s).size());
}

void boundCharacters(QString& s, int* position) {
    // A character longer than the bound has more units than that: below it, nothing
    // is looked at again.
    if (s.size() <= kMaxCodePointsPerCharacter || allStandAlone(s)) return;
    QString out;
    qsizetype at = 0; // what of s has been copied to out
    qsizetype removedBefore = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (end - start > kMaxCodePointsPerCharacter) {
            // The end of its first code points, a surrogate pair counted once.
            qsizetype keep = start;
            const QStringView v(s);
            for (int n = 0; n < kMaxCodePointsPerCharacter && keep < end; ++n)
                keep += v[keep].isHighSurrogate() && keep + 1 < end && v[keep + 1].isLowSurrogate()
                            ? 2
                            : 1;
            if (keep < end) {
                if (out.isNull()) out.reserve(s.size());
                out.append(QStringView(s).sliced(at, keep - at));
                at = end;
                if (position && *position > keep)
                    removedBefore += std::min<qsizetype>(*position, end) - keep;
            }
        }
        start = end;
    }
    if (out.isNull()) return;
    out.append(QStringView(s).sliced(at));
    s = std::move(out);
    if (position) *position -= static_cast<int>(removedBefore);
}

} // namespace text
