// SPDX-License-Identifier: GPL-3.0-or-later
#include "dispatcher.h"

#include "apperror.h"
#include "messages.h"
#include "platform.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>

int Dispatcher::eventLevel() const {
    return QThread::currentThread()->loopLevel() + waits_;
}

void Dispatcher::run(const std::function<void()>& f) {
    // A handler of an event that came while another handler waits (for the printing
    // system, or in an error box) puts what it wrote on screen when it ends, as the
    // main loop would: the handler it interrupted may wait a while yet.
    const int level = eventLevel();
    const bool interrupting = !running_.empty() && level > running_.back();
    running_.push_back(level);
    {
        const auto done = qScopeGuard([this] { running_.pop_back(); });
        try {
            f();
        } catch (const AppError& e) {
            showError(e.message());
        } catch (const std::bad_alloc&) {
            showError(QString::fromUtf8(messages::kOutOfMemory));
        }
    }
    if (interrupting) flush();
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
    ++waits_;
    const auto done = qScopeGuard([this] { --waits_; });
    QCoreApplication::processEvents();
}
