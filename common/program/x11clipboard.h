// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The X clipboard and primary selection as the edit boxes paste from them. Qt reads
// them with a wait of 5 s for each answer of their owner, several answers to a paste,
// so that an owner that never answers holds the window for 15 s a paste. Here they are
// read on a line to the X server of their own, with a bounded wait for each answer
// and for the whole transfer; an owner that did not answer is not asked again until
// a selection changes hands, so that pastes queued meanwhile cost nothing.
namespace x11clipboard {

// On the X platform, the boxes' pastes read through it (paste::setReader); elsewhere
// nothing changes.
void install();

} // namespace x11clipboard
