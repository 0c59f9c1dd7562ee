// SPDX-License-Identifier: GPL-3.0-or-later
#include "number.h"

#include "apperror.h"
#include "messages.h"

#include <cstdlib>
#include <string>

namespace number {

namespace {

[[noreturn]] void fail(const Text& s) {
    throw ConvertError(QString::fromUtf8(messages::kNotAWholeNumber).arg(text::toUnicode(s)));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t parse(const Text& t) {
    // Only ASCII characters can make a number: any other is read as DEL, which none
    // of the rules accepts.
    std::string s;
    for (QChar c : text::toUnicode(t))
        s.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7F');
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // An empty text, spaces alone or a lone sign end here, before s[i] is read.
    if (i >= s.size()) fail(t);

    if (s[i] == '$') {
        ++i;
        if (i >= s.size()) fail(t);
        std::uint64_t v = 0;
        for (; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0) fail(t);
            v = v * 16 + static_cast<unsigned>(d);
            // Checked after every digit, so v has at most 32 bits before the next step and 64 bits
            // cannot overflow, however long the text is.
            if (v > 0xFFFFFFFFu) fail(t);
        }
        // The 32 bits as written; the top bit is the sign.
        auto bits = static_cast<std::uint32_t>(v);
        // Negation wraps modulo 2^32: "-$1" gives 0xFFFFFFFF, which reads as -1, just as
        // "$FFFFFFFF" does.
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') fail(t);
        v = v * 10 + (s[i] - '0');
        // 2147483648 passes here because it is still valid after a minus sign; the check after the
        // loop refuses it without one.
        if (v > 2147483648LL) fail(t);
    }
    if (negative) v = -v;
    if (v > 2147483647LL) fail(t);
    return static_cast<std::int32_t>(v);
}

Text format(std::int32_t value) {
    return Text(std::to_string(value).c_str());
}

// The product is taken in 64 bits, where two ints cannot overflow. For 5 * 1 / 2, q is 2 and r is
// 1; twice r reaches the denominator, so the result is 3, and -5 * 1 / 2 gives -3 in the same way.
int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t p = std::int64_t(value) * numerator;
    const std::int64_t d = denominator;
    const std::int64_t q = p / d;
    const std::int64_t r = p % d;
    // Halves round away from zero.
    if (2 * std::llabs(r) >= std::llabs(d))
        return static_cast<int>(q + (((p < 0) != (d < 0)) ? -1 : 1));
    return static_cast<int>(q);
}

} // namespace number
