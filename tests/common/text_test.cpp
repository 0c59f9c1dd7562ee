// Texts, numbers and colours as both programs handle them.
#include "apperror.h"
#include "colour.h"
#include "number.h"
#include "text.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Text, EveryWindows1252ByteSurvivesTheRoundTrip) {
    Text all;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. Byte 0 is left out.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString u = text::toUnicode(all);
    EXPECT_EQ(text::fromUnicode(u), all);
    // A few characters that differ from Latin-1.
    EXPECT_EQ(text::toUnicode("\x80"), QString(QChar(0x20AC)));
    // Latin-1 has control characters from 0x80 to 0x9F, where Windows-1252 has printable ones such
    // as this "œ".
    EXPECT_EQ(text::toUnicode("\x9C"), QString(QChar(0x0153)));
    EXPECT_EQ(text::fromUnicode(QStringLiteral("É")), "\xC9");
}

TEST(Text, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    // "ő" (U+0151) and an emoji (a surrogate pair) are not in the code page.
    EXPECT_EQ(text::fromUnicode(QStringLiteral("ALő")), "AL?");
    // The literal is split because A and C are hex digits and would otherwise be read as part of
    // the \x80 escape.
    EXPECT_EQ(text::fromUnicode(QString::fromUtf8("L\xF0\x9F\x98\x80"
                                                  "AC")),
              "L?AC");
    // Byte 0x80 is the euro sign in the code page, so the control character U+0080 must not pass
    // through as that byte.
    EXPECT_EQ(text::fromUnicode(QString(QChar(0x0080))), "?");
}

TEST(Text, AControlReadYieldsAtMost255Characters) {
    EXPECT_EQ(text::fromControl(QString(300, QLatin1Char('A'))), Text(255, 'A'));
    EXPECT_EQ(text::fromControl(QString(255, QChar(0x0151))), Text(255, '?'));
    const QString emojis = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(300);
    // The limit counts converted characters. 300 emojis are 600 UTF-16 units; cutting those at 255
    // before converting would leave only about half as many question marks.
    EXPECT_EQ(text::fromControl(emojis), Text(255, '?'));
}

TEST(Text, JoinCutsAt255) {
    // 254 and 2 make 256, so only the last character is dropped.
    EXPECT_EQ(text::join(Text(254, 'A'), "BC"), Text(254, 'A') + "B");
    EXPECT_EQ(text::join(Text(255, 'A'), "B"), Text(255, 'A'));
    EXPECT_EQ(text::join("", ""), "");
}

TEST(Text, CopyNeverFails) {
    struct Case {
        // Positions count from 1. An index below 1 is taken as 1 without shortening the count, so
        // -5 with count 1 still gives "L". A count past the end stops at the end, and a negative
        // one gives nothing.
        const char* s;
        int index, count;
        const char* expected;
    };
    const Case cases[] = {
        {"LAC", 1, 2, "LA"}, {"LAC", 0, 2, "LA"}, {"LAC", -5, 1, "L"},
        {"LAC", 3, 1, "C"},  {"LAC", 4, 1, ""},   {"LAC", 2, 99, "AC"},
        {"LAC", 1, 0, ""},   {"", 1, 1, ""},      {"LAC", 2, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::copy(c.s, c.index, c.count), c.expected)
            << c.s << " " << c.index << " " << c.count;
}

TEST(Text, RemoveNeverFails) {
    struct Case {
        Text s;
        // Unlike copy, an index of 0 is not moved to 1: nothing is removed. Position 255 can still
        // be removed, but 256 leaves even a 300-character text as it was.
        int index, count;
        Text expected;
    };
    const Case cases[] = {
        {"LACS", 4, 1, "LAC"},
        {"LAC", 0, 1, "LAC"},
        {"LAC", 4, 1, "LAC"},
        {"LAC", 2, 0, "LAC"},
        {"LAC", 2, 5, "L"},
        {"", 0, 1, ""},
        {"LAC", 1, -1, "LAC"},
        {Text(300, 'A'), 256, 1, Text(300, 'A')},
        {Text(255, 'A'), 255, 1, Text(254, 'A')},
    };
    // Each case is taken by value because remove changes the text in place and the table is const.
    for (Case c : cases) {
        const Text before = c.s;
        text::remove(c.s, c.index, c.count);
        EXPECT_EQ(c.s, c.expected) << before << " " << c.index << " " << c.count;
    }
}

TEST(Number, ReadsWholeNumbersByTheRules) {
    struct Case {
        const char* s;
        // A dollar sign marks hexadecimal, read as a 32-bit pattern: $FFFFFFFF is -1, while
        // decimal 2147483648 is refused. A minus goes before the dollar sign, so -$10 is -16.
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
    // Leading spaces are accepted, but a trailing space or a leading tab is not. $100000000 needs
    // 33 bits and is refused, although the equally long $000000001 fits.
    const char* bad[] = {"",           " ",   "+",    "-",   "$",   "20 ",        "2 0",
                         "20a",        "a20", "$g",   "--1", "+-1", "2147483648", "-2147483649",
                         "$100000000", "1.5", "\t20", "$-1", "0x10"};
    for (const char* s : bad) {
        try {
            number::parse(s);
            // Reached only when parse returns instead of throwing, so a wrongly accepted text is
            // reported by name.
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
        // The first escape ends at the t, which is not a hex digit. Read as UTF-8 these bytes
        // would be invalid, so the message has to convert them from the code page.
        number::parse("\xE9t\xE9"); // "été" in Windows-1252
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'été' n'est pas une valeur entière correcte"));
    }
}

TEST(Number, WritesPlainDecimal) {
    EXPECT_EQ(number::format(0), "0");
    EXPECT_EQ(number::format(19), "19");
    EXPECT_EQ(number::format(-1), "-1");
    // The smallest value has no positive counterpart in 32 bits, so writing it by negating first
    // would overflow.
    EXPECT_EQ(number::format(INT32_MIN), "-2147483648");
}

TEST(InOutError, MessagesByStatusCode) {
    EXPECT_EQ(InOutError(2).message(), QStringLiteral("Fichier non trouvé"));
    EXPECT_EQ(InOutError(101).message(), QStringLiteral("Disque plein"));
    EXPECT_EQ(InOutError(106).message(), QStringLiteral("Saisie numérique incorrecte"));
    // A code without a text of its own falls back to a message giving its number.
    EXPECT_EQ(InOutError(42).message(), QStringLiteral("Erreur E/S 42"));
}

TEST(Colour, ValuesAndSystemColours) {
    EXPECT_EQ(colour::toQColor(colour::kRed), QColor(255, 0, 0));
    EXPECT_EQ(colour::toQColor(colour::kGreen), QColor(0, 128, 0));
    EXPECT_EQ(colour::toQColor(colour::kMaroon), QColor(128, 0, 0));
    EXPECT_EQ(colour::toQColor(colour::kYellow), QColor(255, 255, 0));
    EXPECT_EQ(colour::toQColor(colour::kAqua), QColor(0, 255, 255));
    EXPECT_EQ(colour::toQColor(colour::kWhite), QColor(255, 255, 255));
    EXPECT_EQ(colour::toQColor(colour::rgb(255, 251, 240)), QColor(255, 251, 240));
    EXPECT_EQ(colour::kRed, 255);
    // Red is in the lowest byte and green in the next, so a green of 128 is 128 * 256 = 32768.
    EXPECT_EQ(colour::kGreen, 32768);
    // System colours are compared with the palette in force, since their values depend on the
    // desktop. The window text colour follows the Text role, which goes with Base, and not the
    // WindowText role.
    const QPalette p = QGuiApplication::palette();
    EXPECT_EQ(colour::toQColor(colour::kButtonFace), p.color(QPalette::Button));
    EXPECT_EQ(colour::toQColor(colour::kWindow), p.color(QPalette::Base));
    EXPECT_EQ(colour::toQColor(colour::kWindowText), p.color(QPalette::Text));
}
