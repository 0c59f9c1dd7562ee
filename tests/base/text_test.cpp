// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and colours as both programs handle them.
#include "colour.h"
#include "text.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Windows-1252 as Unicode: bytes 0x80 to 0x9F, the five unassigned ones as the C1
// control of the same value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte is its own code point: 0xE9 gives U+00E9, while 0x80 goes through
// the table to U+20AC.
QString windows1252(int byte) {
    return QString(QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte)));
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

const char* const kEmoji = "\xF0\x9F\x98\x80";                  // U+1F600, a surrogate pair
const char* const kDecomposedE = "e\xCC\x81";                   // e and a combining acute
const char* const kFlagFr = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"; // two regional indicators

} // namespace

TEST(Text, EveryWindows1252CharacterIsOneCharacterKeptAsItIs) {
    // Starting at 1 leaves out the zero byte and gives 255 characters, exactly the most a text
    // from a control holds, so nothing may be cut here. In this order the line feed (10) comes
    // before the carriage return (13), so the pair needs its own check below.
    QString all;
    for (int b = 1; b < 256; ++b)
        all += windows1252(b);
    for (const Text& t : {text::fromUnicode(all), text::fromControl(all)}) {
        EXPECT_EQ(text::toUnicode(t), all);
        ASSERT_EQ(text::length(t), 255);
        for (int i = 1; i <= 255; ++i)
            EXPECT_EQ(text::toUnicode(text::copy(t, i, 1)), windows1252(i)) << i;
    }
    // A carriage return and a line feed stay two characters.
    EXPECT_EQ(text::length(Text("A\r\nB")), 4);
    // Places count from 1: A, carriage return, line feed, B. Unicode's rules for user-perceived
    // characters would take the pair as one, which would move every later place.
    EXPECT_EQ(text::copy(Text("A\r\nB"), 3, 1), Text("\n"));
}

// Each side must come back unchanged from a round trip and count its visible characters, not its
// code units: a flag is four UTF-16 units but has length 1. Equality goes by code points, so even
// canonically equivalent spellings of one letter differ.
TEST(Text, CharactersAreKeptAsTypedAndDifferentOnesNeverCompareEqual) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        int lengthA, lengthB;
    };
    const Case cases[] = {
        {"o double acute against an emoji", "ő", kEmoji, 1, 1},
        {"Hebrew against Arabic", "שלום", "سلام", 4, 4},
        {"two emojis", kEmoji, "\xF0\x9F\x98\x81", 1, 1},
        {"as typed: precomposed against decomposed", "é", kDecomposedE, 1, 1},
        {"a letter against its accented form", "E", "É", 1, 1},
        {"Greek against Latin", "Α", "A", 1, 1},
        {"two flags", kFlagFr, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text a = text::fromControl(u8(c.a));
        const Text b = text::fromControl(u8(c.b));
        EXPECT_FALSE(a == b);
        EXPECT_EQ(text::toUnicode(a), u8(c.a));
        EXPECT_EQ(text::toUnicode(b), u8(c.b));
        EXPECT_EQ(text::length(a), c.lengthA);
        EXPECT_EQ(text::length(b), c.lengthB);
        // A Text made straight from the UTF-8 literal must equal the one read through a control.
        EXPECT_EQ(a, Text(c.a));
    }
}

// The word check's own steps on the answer word A and the model word M: a refusal
// removes A's last character and shows M's character at that place.
TEST(Text, TheWordCheckStepsKeepEveryCharacter) {
    struct Case {
        const char* name;
        const char* model;
        const char* answer;
        const char* afterRefusal;
        const char* hint;
        bool prefix; // what remains is a prefix of the model word; otherwise cutting goes on
    };
    // The split literal in the accented case is needed: a hexadecimal escape takes in every
    // hexadecimal digit after it, so \x81 followed directly by "a" would be read as one larger
    // value.
    const Case cases[] = {
        {"an emoji is no o double acute", "ő", kEmoji, "", "ő", true},
        {"Arabic is no Hebrew", "שלום", "سلام", "سلا", "ם", false},
        {"the refused character goes, the ő stays", "őA", "őB", "ő", "A", true},
        {"an accented letter as typed",
         "Le\xCC\x81"
         "a",
         "Le\xCC\x81o", "Le\xCC\x81", "a", true},
        {"a flag is refused whole", "L", "L\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "L", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text a = text::fromControl(u8(c.answer));
        const Text m = text::fromControl(u8(c.model));
        ASSERT_FALSE(a == m);
        const int n = text::length(a);
        // An answer is refused when it differs from the model's first n characters, n being the
        // answer's own length. For the answer "őB", n is 2 and the model gives "őA".
        ASSERT_FALSE(a == text::copy(m, 1, n)) << "not refused";
        // When the answer is longer than the model there is no character at place n and the hint
        // is empty, as in the flag case, where n is 2 and the model has one letter.
        const Text expected = text::copy(m, n, 1);
        text::remove(a, n, 1);
        EXPECT_EQ(text::toUnicode(a), u8(c.afterRefusal));
        // A question mark would show that a character had been replaced in a lossy conversion.
        EXPECT_FALSE(text::toUnicode(a).contains(QLatin1Char('?')));
        EXPECT_EQ(text::toUnicode(expected), u8(c.hint));
        // An answer cut down to nothing counts as a prefix, since a copy of 0 characters is empty
        // too. The Arabic answer still has three foreign letters after one cut, so it is no
        // prefix.
        EXPECT_EQ(a == text::copy(m, 1, text::length(a)), c.prefix);
    }
}

// The same steps run on characters of one to 41 code points, so a limit that counted bytes, code
// units or code points would fail on at least one of them.
TEST(Text, The255LimitsCountCharactersAsTheUserSeesThem) {
    struct Case {
        const char* name;
        QString one; // one character
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("A")},
        {"emoji", u8(kEmoji)},
        {"letter and combining accent", u8(kDecomposedE)},
        {"flag", u8(kFlagFr)},
        {"a letter under forty accents", u8("a") + u8("\xCC\x81").repeated(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text read = text::fromControl(c.one.repeated(300));
        EXPECT_EQ(text::length(read), 255);
        EXPECT_EQ(text::toUnicode(read), c.one.repeated(255));
        const Text almost = text::fromControl(c.one.repeated(254));
        // 254 and 2 characters make 256: the first added one still fits, and the second is dropped
        // whole.
        const Text joined = text::join(almost, text::fromUnicode(c.one.repeated(2)));
        EXPECT_EQ(text::toUnicode(joined), c.one.repeated(255));
        // Joining to a full text leaves it as it was.
        EXPECT_EQ(text::join(joined, text::fromUnicode(c.one)), joined);
        EXPECT_EQ(text::toUnicode(text::copy(read, 255, 1)), c.one);
        Text cut = read;
        text::remove(cut, 255, 1);
        EXPECT_EQ(text::toUnicode(cut), c.one.repeated(254));
    }
    // The character after the 255th decides where the 255th ends.
    const QString s = QString(254, QLatin1Char('A')) + u8(kDecomposedE) + u8("B");
    // The 255th character is the e with its accent, so it ends at UTF-16 unit 256. Cutting at 255
    // units would lose the accent; B is the 256th character and goes.
    EXPECT_EQ(text::toUnicode(text::fromControl(s)), s.left(256));
}

TEST(Text, CharactersJoinWhereTwoTextsMeet) {
    // A combining accent after a letter, the two halves of a flag.
    const Text e = text::join("e", text::fromUnicode(u8("\xCC\x81")));
    EXPECT_EQ(text::length(e), 1);
    EXPECT_EQ(e, Text(kDecomposedE));
    // Each half alone is one character, yet the joined length is 1 and not 2: lengths do not
    // simply add up.
    const Text flag = text::join(Text("\xF0\x9F\x87\xAB"), Text("\xF0\x9F\x87\xB7"));
    EXPECT_EQ(text::length(flag), 1);
    // Removing what stood between them joins them too: an accent after a tab stands
    // alone.
    Text t("e\t\xCC\x81");
    ASSERT_EQ(text::length(t), 3);
    // Removing one character takes the length from 3 to 1, because the accent then attaches to the
    // e. A length worked out before a removal must not be reused.
    text::remove(t, 2, 1);
    EXPECT_EQ(t, Text(kDecomposedE));
    EXPECT_EQ(text::length(t), 1);
}

TEST(Text, JoinCutsAt255) {
    EXPECT_EQ(text::join(Text(254, 'A'), "BC"), text::join(Text(254, 'A'), "B"));
    EXPECT_EQ(text::length(text::join(Text(254, 'A'), "BC")), 255);
    EXPECT_EQ(text::copy(text::join(Text(254, 'A'), "BC"), 255, 1), "B");
    EXPECT_EQ(text::join(Text(255, 'A'), "B"), Text(255, 'A'));
    EXPECT_EQ(text::join("", ""), "");
    EXPECT_EQ(text::fromControl(QString(300, QLatin1Char('A'))), Text(255, 'A'));
}

// An index below 1 is taken as 1 without shortening the count, so index 0 with count 2 still gives
// "LA". A count past the end is clipped, and a start past the end or a count of 0 or less gives an
// empty text.
TEST(Text, CopyNeverFails) {
    struct Case {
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

// Unlike copy, an index below 1 is not moved to the first character: the text stays whole. The
// same holds for a start past the end, while a count that is too large removes just what is there.
// Place 255 can still be removed; place 256 cannot.
TEST(Text, RemoveNeverFails) {
    struct Case {
        Text s;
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
    // Taken by value, since remove changes the text in place and the table is const.
    for (Case c : cases) {
        const Text before = c.s;
        text::remove(c.s, c.index, c.count);
        EXPECT_EQ(c.s, c.expected) << before << " " << c.index << " " << c.count;
    }
}

// A character that comes into a box keeps a letter and 30 marks at most; every other
// character, and what follows, stays as it is, and a place in the text moves with
// what stays before it.
TEST(Text, ACharacterComingIntoABoxKeepsAtMost31CodePoints) {
    const QString acute(QChar(0x0301));
    const QString stem = u8("\xF0\x9D\x85\xA5"); // U+1D165, a combining mark beyond U+FFFF
    const auto marks = [](const QString& m, int n) { return m.repeated(n); };
    struct Case {
        const char* name;
        QString in;
        int position;
        QString out;
        int movedTo;
    };
    // Places count UTF-16 units. With 31 marks, the end of the text at 33 moves to 32 as one mark
    // goes. A place among cut marks, 500, falls back to the end of the kept ones: x, e and 30
    // marks make 32. Marks beyond U+FFFF take two units each, so 1 + 80 becomes 1 + 60.
    const Case cases[] = {
        {"plain letters", u8("LAC élève"), 3, u8("LAC élève"), 3},
        {"30 marks", "e" + marks(acute, 30) + "A", 31, "e" + marks(acute, 30) + "A", 31},
        {"31 marks", "e" + marks(acute, 31) + "A", 33, "e" + marks(acute, 30) + "A", 32},
        {"100 000 marks, the place after them", "e" + marks(acute, 100'000) + "AB", 100'002,
         "e" + marks(acute, 30) + "AB", 32},
        {"100 000 marks, the place among them", "xe" + marks(acute, 100'000), 500,
         "xe" + marks(acute, 30), 32},
        {"the place before them", "xe" + marks(acute, 40), 1, "xe" + marks(acute, 30), 1},
        {"two characters cut", "e" + marks(acute, 40) + "o" + marks(acute, 35), 0,
         "e" + marks(acute, 30) + "o" + marks(acute, 30), 0},
        {"marks beyond U+FFFF, never split", "e" + marks(stem, 40) + "Z", 81,
         "e" + marks(stem, 30) + "Z", 61},
        {"emojis, one character each", marks(QString::fromUtf8(kEmoji), 40), 6,
         marks(QString::fromUtf8(kEmoji), 40), 6},
        {"flags", marks(QString::fromUtf8(kFlagFr), 20), 8, marks(QString::fromUtf8(kFlagFr), 20),
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString s = c.in;
        int position = c.position;
        text::boundCharacters(s, &position);
        EXPECT_EQ(s, c.out);
        EXPECT_EQ(position, c.movedTo);
        QString alone = c.in;
        // The place is optional, and leaving it out must not change how the text is cut.
        text::boundCharacters(alone);
        EXPECT_EQ(alone, c.out);
    }
}

TEST(Colour, ValuesAndSystemColours) {
    EXPECT_EQ(colour::toQColor(colour::kRed), QColor(255, 0, 0));
    EXPECT_EQ(colour::toQColor(colour::kGreen), QColor(0, 128, 0));
    EXPECT_EQ(colour::toQColor(colour::kMaroon), QColor(128, 0, 0));
    EXPECT_EQ(colour::toQColor(colour::kYellow), QColor(255, 255, 0));
    EXPECT_EQ(colour::toQColor(colour::kAqua), QColor(0, 255, 255));
    EXPECT_EQ(colour::toQColor(colour::kWhite), QColor(255, 255, 255));
    EXPECT_EQ(colour::toQColor(colour::rgb(255, 251, 240)), QColor(255, 251, 240));
    // Red sits in the lowest byte and green in the next: 32768 is 128 * 256.
    EXPECT_EQ(colour::kRed, 255);
    EXPECT_EQ(colour::kGreen, 32768);
    // System colours depend on the desktop's theme, so they are compared with the application's
    // current palette and not with fixed values.
    const QPalette p = QGuiApplication::palette();
    EXPECT_EQ(colour::toQColor(colour::kButtonFace), p.color(QPalette::Button));
    EXPECT_EQ(colour::toQColor(colour::kWindow), p.color(QPalette::Base));
    EXPECT_EQ(colour::toQColor(colour::kWindowText), p.color(QPalette::Text));
}
