// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "text.h"

#include <vector>

class QPlainTextEdit;

// A multi-line edit box that wraps its lines at its width, with a vertical scroll
// bar. Tab moves the focus on; Enter starts a new line.
class Memo : public Control {
public:
    Memo(ControlHost& host, const ControlSetup& setup);
    QPlainTextEdit* textEdit() const;

    // Its display lines, as wrapped; a last line that is empty is not counted.
    int lineCount() const;
    Text line(int index) const;
    // Replaces the characters of one display line.
    void setLine(int index, const Text& t);
    void clear();

private:
    struct DisplayLine {
        int start;
        int length;
    };
    // Where the text wraps at the box's width, whether or not it has been shown.
    std::vector<DisplayLine> displayLines() const;
};
