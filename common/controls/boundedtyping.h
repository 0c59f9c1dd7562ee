// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// Text typed into a multi-line box, on its keys, by an input method or through the
// accessibility bus, bounded as a paste is.
namespace typing {

// What of a typed text may come in between start and end of the document, in place
// of what lies there: the characters it adds to or makes keep a letter and 30 marks
// at most, as a paste's do, and what would go past that is left out. Only the
// characters on either side are looked at, and only when something typed or what
// follows can join a neighbour: below U+0300, where the combining marks begin,
// nothing does.
QString bounded(const QTextDocument& document, int start, int end, const QString& typed);
// The same at the cursor, in place of its selection.
QString bounded(const QTextCursor& cursor, const QString& typed);

} // namespace typing
