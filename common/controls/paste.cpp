// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace paste {

namespace {

// Built on first use and empty until setReader() fills it; an empty reader makes text() go
// straight to Qt.
Reader& installed() {
    static Reader reader;
    return reader;
}

} // namespace

QString text(QClipboard::Mode mode) {
    // Only nullopt falls through to Qt: an empty string from the reader is an answer and is
    // returned as it is.
    if (const Reader& read = installed())
        if (std::optional<QString> t = read(mode)) return *t;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? data->text() : QString();
}

void setReader(Reader reader) {
    installed() = std::move(reader);
}

bool isPasteKey(const QKeyEvent* e, QClipboard::Mode& mode) {
    if (!e->matches(QKeySequence::Paste)) return false;
    // Where the platform has no selection, Ctrl+Shift+Insert pastes from the clipboard too.
    const bool selection = e->key() == Qt::Key_Insert &&
                           e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
    return true;
}

} // namespace paste
