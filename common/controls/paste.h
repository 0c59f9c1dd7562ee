// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;

// What a paste brings into an edit box: the text the clipboard holds (Ctrl+V,
// Shift+Insert) or the primary selection (the middle button). The boxes read it here
// instead of through Qt's paste, which on X waits up to 5 s for each of several
// answers of an owner that never gives one, and which empties a selection when the
// clipboard holds no text.
namespace paste {

// The text of the clipboard or of the selection; empty when it holds none (no owner,
// data without text, an owner that did not answer in time).
QString text(QClipboard::Mode mode);

// Reads the window system's clipboard with bounded waits; nothing lets Qt's clipboard
// answer (for the program's own data, say, or where Qt does not wait).
using Reader = std::function<std::optional<QString>(QClipboard::Mode)>;
void setReader(Reader reader);

// Whether the key pastes, and from where: Ctrl+Shift+Insert from the selection, the
// other paste keys from the clipboard.
bool isPasteKey(const QKeyEvent* e, QClipboard::Mode& mode);

} // namespace paste
