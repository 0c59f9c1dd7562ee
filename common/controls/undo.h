// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

// Undo and redo in the edit boxes, a few levels deep. Qt's own history keeps every
// character of every change for good (a 10 000-character paste over a box costs a
// third of a megabyte that nothing gives back) and has no depth to set. So a
// multi-line box's own history is switched off, a single-line box's is emptied after
// each change (setting the text it holds is the one public way), and the undo and
// redo keys are served from a history of whole texts instead.
namespace undo {

// How many changes can be undone.
inline constexpr int kLevels = 8;

// The texts one box held before its last changes, and those that undoing took back.
class History {
public:
    // The user changed before into after, by typing a character on a key or otherwise.
    // Typing on where the last typed character went stays in the same level.
    void changed(const QString& before, const QString& after, bool typed);
    // Undoing no longer reaches past the box's present text.
    void clear();
    // The text to go back to (forward to, for redo), if any; now is what the box holds.
    std::optional<QString> undo(const QString& now);
    std::optional<QString> redo(const QString& now);

private:
    std::deque<QString> undo_;
    std::deque<QString> redo_;
    bool typing_ = false;
    qsizetype typedEnd_ = 0;
};

// Gives the box a bounded history: call it before anything else watches the box's
// text changes, so that the history sees each change first.
void bound(QLineEdit* box);
void bound(QPlainTextEdit* box);

} // namespace undo
