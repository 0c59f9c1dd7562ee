#pragma once

#include <QString>
#include <string>

// Texts as the programs handle them: 8-bit Windows-1252 characters. Controls hold
// Unicode (QString); the conversion happens only where a text is read from or
// written to a control.
using Text = std::string;

namespace text {

// The longest text a control read or a join gives.
inline constexpr int kMaxLength = 255;

// Windows-1252 bytes to Unicode and back. A character that the code page cannot
// hold becomes '?', one per character (a surrogate pair counts as one).
QString toUnicode(const Text& bytes);
Text fromUnicode(const QString& s);

// A control read: the text converted, cut after its first 255 characters.
Text fromControl(const QString& s);

// Joins two texts and cuts the result at 255 characters.
Text join(const Text& a, const Text& b);

// The count characters from position index (counted from 1). An index below 1
// counts as 1; one past the end gives the empty text.
Text copy(const Text& s, int index, int count);

// Removes count characters from position index. Nothing is removed for an index
// below 1 or above 255, an index past the end, or a count below 1.
void remove(Text& s, int index, int count);

inline int length(const Text& s) {
    return static_cast<int>(s.size());
}

} // namespace text
