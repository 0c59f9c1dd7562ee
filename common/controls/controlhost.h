// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlsetup.h"

#include <QFont>
#include <QRect>
#include <Qt>
#include <functional>

class QWidget;

// What a control needs of its window: where its widget goes, the layout scaling and
// fonts, the dispatch point for its events, the focus, and a word when it moved.
class ControlHost {
public:
    // The window's surface, parent of every control's widget.
    virtual QWidget* surface() const = 0;
    // A rectangle of layout pixels as it lies on this screen.
    virtual QRect place(const QRect& layoutRect) const = 0;
    // The font of a row: the window font, or a family at a scaled character height.
    virtual QFont fontFor(const FontStyle& font) const = 0;

    // Runs a handler through the window's dispatch point.
    virtual void dispatch(const std::function<void()>& handler) = 0;
    // Something to put on screen before the window handles further events or an
    // error box opens.
    virtual void addFlush(std::function<void()> flush) = 0;

    // Keyboard focus along the tab order, skipping hidden and disabled controls.
    virtual void moveFocus(bool next, Qt::FocusReason reason) = 0;
    // The window itself takes the focus (from a control about to be hidden).
    virtual void focusWindow() = 0;
    // A control moved, appeared or disappeared.
    virtual void controlsChanged() = 0;

protected:
    ~ControlHost() = default;
};
