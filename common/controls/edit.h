// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "text.h"

#include <optional>

class QLineEdit;

// A single-line edit box. A program write compares, replaces and runs the change
// handler before it returns; a change made from the keyboard runs it as well.
class Edit : public Control {
public:
    Edit(ControlHost& host, const ControlSetup& setup);
    QLineEdit* lineEdit() const;

    Text text() const;
    // Nothing happens when the text is already t. Otherwise the text is replaced and
    // the change handler runs: through the window's dispatch point (an error there is
    // shown and the write returns normally) once the box has been on screen; directly,
    // so that its errors reach the writer, for a box never shown.
    void setText(const Text& t);

    // Deletes the selected characters; with nothing selected nothing changes.
    void deleteSelection();
    void selectAll();

    // Hands a text that nested writes left to the widget now, before the window
    // handles other events.
    void flush();

private:
    friend class EditWidget;
    void userChanged();
    void runChange();
    ControlHandler onChange_;
    bool writing_ = false;
    // Nested writes (a change handler writing its own box, down to 256 deep) give the
    // widget only the last text: laying a long text out again at every level would
    // cost far more than the checks themselves. Reads see the pending text.
    std::optional<Text> pending_;
    // What a read gives, kept until the text changes: a nested check reads it without
    // converting the whole text again.
    mutable std::optional<Text> read_;
    int writeDepth_ = 0;
};
