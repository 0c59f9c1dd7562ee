// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

// The info panel of both programs: a hidden box of help text, a button that shows
// it, and a button that withdraws the panel, itself and the info button for good.
namespace infopanel {

inline void open(Control& panel, Control& hideButton) {
    panel.setVisible(true);
    hideButton.setVisible(true);
}

inline void withdraw(Control& panel, Control& hideButton, Control& infoButton) {
    panel.setVisible(false);
    hideButton.setVisible(false);
    infoButton.setVisible(false);
}

} // namespace infopanel
