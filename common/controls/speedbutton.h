// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

// A key drawn on the window's surface with a face of one colour. It never takes
// the keyboard focus; a press and release over it is a click.
class SpeedButton : public Control {
public:
    SpeedButton(ControlHost& host, const ControlSetup& setup);
    Colour face() const { return face_; }

private:
    Colour face_;
};
