// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

class Platform;
class QWidget;

// The one dispatch point of a window: every event runs its handler through it, and
// an error the handler raises ends the handler and is shown in the error box; the
// program goes on. Nothing else catches.
class Dispatcher {
public:
    Dispatcher(Platform& platform, QWidget& window) : platform_(platform), window_(window) {}

    // Runs f as the handler of one event; an AppError (or running out of memory)
    // ends it and is shown in the error box.
    void run(const std::function<void()>& f);
    // The error box for a message, captioned with the program title; the full stop
    // is added here.
    void showError(const QString& message);

    // Something that must be on screen before the window handles further events or
    // an error box opens, such as the text that nested writes left pending in an
    // edit box.
    void addFlush(std::function<void()> flush) { flushes_.push_back(std::move(flush)); }
    void flush();
    // What a box must cancel before it opens, such as a mouse capture.
    void setBeforeBox(std::function<void()> f) { beforeBox_ = std::move(f); }

    // Handles the events that are waiting, as the event loop would, from inside a
    // handler (while a page is printed).
    void handleWaitingEvents();

private:
    // How deep the events now handled lie: event loops, and waits that handle events.
    int eventLevel() const;

    // The longest caption an error box takes.
    static constexpr int kTitleLength = 63;

    Platform& platform_;
    QWidget& window_;
    std::vector<std::function<void()>> flushes_;
    // The event level of each handler under way, the innermost last.
    std::vector<int> running_;
    int waits_ = 0;
    std::function<void()> beforeBox_;
};
