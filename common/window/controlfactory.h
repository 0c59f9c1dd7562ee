// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout.h"

#include <memory>

class Control;
class ControlHost;

// Builds the control that a row describes, its widget on the host's surface.
std::unique_ptr<Control> makeControl(ControlHost& host, const ControlSetup& setup);
