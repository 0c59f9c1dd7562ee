// SPDX-License-Identifier: GPL-3.0-or-later
#include "boundedtyping.h"

#include "text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace typing {

namespace {

// The most units of one character: its code points, each in two units at most.
constexpr int kCharacterUnits = 2 * text::kMaxCodePointsPerCharacter;

// The units of the document from one place to another.
QString unitsOf(const QTextDocument& document, int from, int to) {
    QString s;
    s.reserve(std::max(0, to - from));
    for (int at = from; at < to; ++at)
        s.append(document.characterAt(at));
    return s;
}

} // namespace

QString bounded(const QTextDocument& document, int start, int end, const QString& typed) {
    const auto alone = [](QChar u) {
        return u.unicode() < 0x0300 || u == QChar::ParagraphSeparator;
    };
    if (std::all_of(typed.begin(), typed.end(), alone) && alone(document.characterAt(end)))
        return typed;
    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end);
    const QString before =
        unitsOf(document, std::max(first.position(), start - kCharacterUnits), start);
    const QString after = unitsOf(
        document, end, std::min(last.position() + last.length() - 1, end + kCharacterUnits));
    // How many units the bound takes away around the cursor with t typed there.
    const auto cut = [&](QStringView t) {
        QString s = before;
        s.append(t).append(after);
        const qsizetype units = s.size();
        text::boundCharacters(s);
        return units - s.size();
    };
    const qsizetype already = cut({});
    qsizetype keep = typed.size();
    while (keep > 0 && cut(QStringView(typed).left(keep)) != already) {
        --keep;
        if (keep > 0 && typed[keep - 1].isHighSurrogate()) --keep;
    }
    return typed.left(keep);
}

QString bounded(const QTextCursor& cursor, const QString& typed) {
    return bounded(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd(), typed);
}

} // namespace typing
