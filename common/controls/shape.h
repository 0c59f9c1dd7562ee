// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

// A shape drawn on the window's surface: a rectangle filling its box, or the
// largest circle centred in it, with a brush colour and a one-pixel black pen.
// It reports pointer moves anywhere in its box and never takes the focus.
class Shape : public Control {
public:
    Shape(ControlHost& host, const ControlSetup& setup);

    Colour brush() const { return brush_; }
    void setBrush(Colour c);
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind k);

private:
    Colour brush_;
    ShapeKind shape_;
};
