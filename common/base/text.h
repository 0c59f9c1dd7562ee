// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <iosfwd>

// A text as the programs handle it: characters kept exactly as typed, each counted as
// the user sees it (a letter with its accents, an emoji, a flag: one character).
// Controls hold the same Unicode text; a text keeps where each of its characters
// ends, so counting, cutting and comparing never convert or scan the whole text again.
class Text {
public:
    Text() = default;
    // The programs' own texts, written in UTF-8.
    Text(const char* utf8);
    // count times the character c (ASCII or Latin-1).
    Text(int count, char c);

    bool empty() const { return units_.isEmpty(); }

    // Equal only with the same characters in the same order: exact, case-sensitive,
    // no two different characters ever compare equal.
    friend bool operator==(const Text& a, const Text& b) { return a.units_ == b.units_; }

private:
    friend struct TextAccess;
    QString units_;
    // The end of each character, in UTF-16 units; empty while every unit is a
    // character of its own, as in every Windows-1252 text.
    QList<int> ends_;
};

// Prints the text in UTF-8 (test failure messages).
std::ostream& operator<<(std::ostream& os, const Text& t);

namespace text {

// The longest text a control read or a join gives, in characters.
inline constexpr int kMaxLength = 255;

// The text as a control holds it, and a control's whole text as a text.
QString toUnicode(const Text& t);
Text fromUnicode(const QString& s);

// A control read: its first 255 characters. Only what can be read is looked at: a box
// may hold far more.
Text fromControl(const QString& s);

// Joins two texts and cuts the result at 255 characters.
Text join(const Text& a, const Text& b);

// The count characters from position index (counted from 1). An index below 1
// counts as 1; one past the end gives the empty text.
Text copy(const Text& s, int index, int count);

// Removes count characters from position index. Nothing is removed for an index
// below 1 or above 255, an index past the end, or a count below 1.
void remove(Text& s, int index, int count);

// The number of characters.
int length(const Text& s);

// The most code points that one character keeps when a text comes into a box: a
// letter and 30 marks, as many as Unicode's stream-safe text format lets one
// character carry. Drawing a character costs the square of its code points, so one
// letter under a hundred thousand marks would hold the window for seconds.
inline constexpr int kMaxCodePointsPerCharacter = 31;

// Cuts every character of s that has more code points to its first ones, and moves
// *position (a place in s, in UTF-16 units) with what stays before it. Looks at s
// once, and only where a character can join the next.
void boundCharacters(QString& s, int* position = nullptr);

} // namespace text
