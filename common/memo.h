#pragma once

#include "control.h"
#include "text.h"

class QPlainTextEdit;

// A multi-line edit box that wraps its lines at its width, with a vertical scroll
// bar. Tab moves the focus on; Enter starts a new line.
class Memo : public Control {
public:
    Memo(Form& form, const ControlRow& row);
    QPlainTextEdit* textEdit() const;

    // Its display lines, as wrapped; a last line that is empty is not counted.
    int lineCount() const;
    Text line(int index) const;
    // Replaces the characters of one display line.
    void setLine(int index, const Text& t);
};
