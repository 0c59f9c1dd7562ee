// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "text.h"

class QPushButton;

// A push button: takes the focus when clicked, Space or Enter clicks it while it
// has the focus, and the arrow keys move the focus along the tab order.
class Button : public Control {
public:
    Button(ControlHost& host, const ControlSetup& setup);
    QPushButton* pushButton() const;
    Text caption() const;
};
