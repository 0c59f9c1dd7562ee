// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"
#include "qtprintdevice.h"
#include "textprinter.h"

#include <QObject>
#include <functional>
#include <map>
#include <set>

// Timers on the Qt event loop: each tick arrives as an event on the one thread.
class QtTimerService : public QObject, public TimerService {
public:
    int start(unsigned periodMs, std::function<void()> tick) override;
    void stop(int id) override;

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    std::map<int, std::function<void()>> ticks_;
};

// The platform of the programs: Qt's event loop, the screen, the time of day and a
// modal message box.
class QtPlatform : public Platform {
public:
    explicit QtPlatform(QString programTitle);

    TimerService& timers() override { return timers_; }
    TimeOfDay timeOfDay() override;
    QRect screenGeometry() override;
    double screenDpiY() override;
    void showFullScreen(QWidget* window) override;
    // On Wayland, animated pointers are shown still (pointer.h says why).
    QCursor pointer(Qt::CursorShape shape) override;
    QString programTitle() override { return title_; }
    // While a box with the same text is open, a repeat of it opens no second box:
    // an error that comes back every tick stays one box instead of a growing pile.
    void showError(QWidget* window, const QString& title, const QString& text) override;

    TextPrinter& printer() override { return printer_; }

    // How many error boxes are open, for the tests of the repeat rule above.
    int openBoxes() const { return static_cast<int>(open_.size()); }

private:
    QtTimerService timers_;
    QtPrintDevice device_;
    TextPrinter printer_{device_};
    QString title_;
    std::multiset<QString> open_;
};
