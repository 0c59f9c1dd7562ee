#include "text.h"

#include <QList>
#include <array>

namespace {

// Unicode of bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves unassigned
// map to the C1 control of the same value, as Windows' own conversion does, so that
// every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char toByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

namespace text {

QString toUnicode(const Text& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u)));
    }
    return out;
}

Text fromUnicode(const QString& s) {
    Text out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (char32_t c : s.toUcs4())
        out.push_back(toByte(c));
    return out;
}

Text fromControl(const QString& s) {
    // Convert only what can be read: a box may hold far more than 255 characters.
    Text t = fromUnicode(s.left(2 * kMaxLength));
    if (t.size() > kMaxLength) t.resize(kMaxLength);
    return t;
}

Text join(const Text& a, const Text& b) {
    Text r = a + b;
    if (r.size() > kMaxLength) r.resize(kMaxLength);
    return r;
}

Text copy(const Text& s, int index, int count) {
    if (index < 1) index = 1;
    if (index > length(s) || count < 1) return {};
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

void remove(Text& s, int index, int count) {
    if (index < 1 || index > kMaxLength || count < 1 || index > length(s)) return;
    s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

} // namespace text
