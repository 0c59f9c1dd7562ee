// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

// A shape drawn on the window's surface: a rectangle filling its box, or the
// largest circle centred in it, with a brush colour and a one-pixel black pen.
// It reports pointer moves anywhere in its box and never takes the focus. On the
// accessibility bus it is a picture whose name says its form.
class Shape : public Control {
public:
    Shape(ControlHost& host, const ControlSetup& setup);

    Colour brush() const { return brush_; }
    void setBrush(Colour c);
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind k);

private:
    void nameShape();

    Colour brush_;
    ShapeKind shape_;
    // What the shape is, without its form: the screen reader's name adds the form.
    QString name_;
};
