// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout.h"

#include <QFont>
#include <Qt>

class Dispatcher;
class QWidget;
class Scaling;

// What a control needs of its window: where its widget goes, the layout scaling and
// fonts, the dispatch point for its events, the focus, and a word when it moved.
class ControlHost {
public:
    // The window's surface, parent of every control's widget.
    virtual QWidget* surface() const = 0;
    virtual const Scaling& scaling() const = 0;
    // The font of a row: the window font, or a family at a scaled character height.
    virtual QFont fontFor(const FontStyle& font) const = 0;
    virtual Dispatcher& dispatcher() = 0;

    // Keyboard focus along the tab order, skipping hidden and disabled controls.
    virtual void moveFocus(bool next, Qt::FocusReason reason) = 0;
    // The window itself takes the focus (from a control about to be hidden).
    virtual void focusWindow() = 0;
    // A control moved, appeared or disappeared.
    virtual void controlsChanged() = 0;

protected:
    ~ControlHost() = default;
};
