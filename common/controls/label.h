// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "text.h"

// One line of text drawn on the window's surface, over the window's colour.
class Label : public Control {
public:
    Label(ControlHost& host, const ControlSetup& setup);
    Text caption() const { return caption_; }

private:
    Text caption_;
};
