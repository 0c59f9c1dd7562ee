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
    const char* bad[] = {"",           " ",   "+",    "-",   "$",   "20 ",        "2 0",
                         "20a",        "a20", "$g",   "--1", "+-1", "2147483648", "-2147483649",
                         "$100000000", "1.5", "\t20", "$-1", "0x10"};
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

} // namespace
