// SPDX-License-Identifier: GPL-3.0-or-later
#include "testplatform.h"

#include <QWidget>

// Records the error instead of opening a box, first noting whether a mouse grab survived.
void TestPlatform::showError(QWidget*, const QString& title, const QString& text) {
    if (QWidget::mouseGrabber()) grabSeenAtOpen = true;
    errors.push_back({title, text});
    if (whileOpen) whileOpen(errors.back());
}
