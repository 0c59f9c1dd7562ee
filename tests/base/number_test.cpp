// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the numbers that the boxes hold, and the products of the
// layout scaling and the print font.
#include "apperror.h"
#include "number.h"

#include <gtest/gtest.h>

namespace {

TEST(Number, ReadsWholeNumbersByTheRules) {
    struct Case {
        const char* s;
        std::int32_t value;
    };
    const Case cases[] = {
        {"20", 20},
        {"0", 0},
        {"   7", 7},
        {"+20", 20},
        {"-1", -1},
        {"020", 20},
        {"$10", 16},
        {"$ff", 255},
        {"$FF", 255},
        {"$aBc", 0xABC},
        {"  -5", -5},
        {" +$7FFFFFFF", INT32_MAX},
        {"-0", 0},
        {"$0", 0},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$000000001", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number::parse(c.s), c.value) << c.s;
}

TEST(Number, RefusesAnythingElseWithTheWholeText) {
    const char* bad[] = {
        "",           " ",   "+",    "-",           "$",         "20 ",        "2 0",
        "20a",        "a20", "$g",   "--1",         "+-1",       "2147483648", "-2147483649",
        "$100000000", "1.5", "\t20", "$-1",         "0x10",      "   ",        "- 5",
        "$ 10",       "+$",  "-$",   "+2147483648", "$FFFFFFFF0"};
    for (const char* s : bad) {
        try {
            number::parse(s);
            ADD_FAILURE() << "accepted '" << s << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas une valeur entière correcte")
                                       .arg(QString::fromLatin1(s)));
            EXPECT_STREQ(e.className(), "EConvertError");
        }
    }
}

TEST(Number, TheMessageCarriesAccentedTextsAsTheyStand) {
    try {
        number::parse("été");
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'été' n'est pas une valeur entière correcte"));
    }
    // Digits of other scripts are no decimal digits here.
    for (const char* s : {"\xD9\xA3", "\xEF\xBC\x92\xEF\xBC\x90", "2\xF0\x9F\x98\x80"}) {
        try {
            number::parse(s);
            ADD_FAILURE() << s;
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas une valeur entière correcte")
                                       .arg(QString::fromUtf8(s)));
        }
    }
}

TEST(Number, WritesPlainDecimal) {
    EXPECT_EQ(number::format(0), "0");
    EXPECT_EQ(number::format(19), "19");
    EXPECT_EQ(number::format(-1), "-1");
    EXPECT_EQ(number::format(INT32_MIN), "-2147483648");
}

TEST(Number, MulDivRoundsToTheNearest) {
    struct Case {
        int v, n, d, r;
    };
    const Case cases[] = {{13, 96, 95, 13}, {13, 144, 95, 20}, {27, 24, 16, 41}, {1, 1, 2, 1},
                          {3, 1, 2, 2},     {-3, 1, 2, -2},    {5, 15, 16, 5},   {641, 15, 16, 601},
                          {0, 5, 3, 0},     {100, 16, 16, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(number::mulDiv(c.v, c.n, c.d), c.r) << c.v << "*" << c.n << "/" << c.d;
}

// Halves go away from zero, whichever of the three values are negative; anything
// less than a half goes towards zero.
TEST(Number, MulDivRoundsHalvesAwayFromZeroWhateverTheSigns) {
    struct Case {
        int v, n, d, r;
    };
    const Case cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3},   {5, -1, 2, -3}, {5, 1, -2, -3}, {-5, -1, 2, 3},
        {-5, 1, -2, 3}, {-5, -1, -2, -3}, {1, 1, 4, 0},   {3, 1, 4, 1},   {-1, 1, 4, 0},
        {-3, 1, 4, -1}, {1, -1, 4, 0},    {-3, -1, 4, 1}, {7, 1, -4, -2}, {-6, 1, 4, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number::mulDiv(c.v, c.n, c.d), c.r) << c.v << "*" << c.n << "/" << c.d;
}

// The product is taken in full before the division, so that it does not overflow;
// the print font's sizes come out as the printer needs them; a denominator of 0 gives
// -1.
TEST(Number, MulDivKeepsTheWholeProductAndGivesMinusOneForZero) {
    EXPECT_EQ(number::mulDiv(INT32_MAX, 2, 2), INT32_MAX);
    EXPECT_EQ(number::mulDiv(INT32_MIN, 3, 3), INT32_MIN);
    EXPECT_EQ(number::mulDiv(1000000, 3000, 1000000), 3000);
    EXPECT_EQ(number::mulDiv(48, 72, 96), 36);
    EXPECT_EQ(number::mulDiv(36, 300, 72), 150);
    EXPECT_EQ(number::mulDiv(36, 600, 72), 300);
    EXPECT_EQ(number::mulDiv(7, 3, 0), -1);
    EXPECT_EQ(number::mulDiv(0, 0, 0), -1);
    EXPECT_EQ(number::mulDiv(-7, 3, 0), -1);
}

} // namespace
