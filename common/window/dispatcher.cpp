// SPDX-License-Identifier: GPL-3.0-or-later
#include "dispatcher.h"

#include "apperror.h"
#include "platform.h"

#include <QCoreApplication>
#include <QWidget>

void Dispatcher::run(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        showError(e.message());
    } catch (const std::bad_alloc&) {
        showError(QString::fromUtf8(messages::kOutOfMemory));
    }
}

void Dispatcher::showError(const QString& message) {
    // The box opens over what the handlers have written so far.
    flush();
    // A mouse capture would keep the box from its clicks, and outlast it.
    if (beforeBox_) beforeBox_();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    platform_.showError(&window_, platform_.programTitle().left(kTitleLength),
                        message + QLatin1Char('.'));
}

void Dispatcher::flush() {
    for (const auto& f : flushes_)
        f();
}

void Dispatcher::handleWaitingEvents() {
    // What nested writes left pending is shown before anything else happens.
    flush();
    QCoreApplication::processEvents();
}
