// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

// Turns the signals that ask a program to end into a call on the event loop's thread:
// SIGTERM (the desktop's session or `kill`), SIGHUP (the session or terminal is gone)
// and SIGINT (Ctrl+C in a terminal). The signal handler only writes a byte into a
// pipe, and the event loop reads it and runs the action. A SIGHUP or SIGINT that the
// program was started with ignored (`nohup`, a shell's background job) stays ignored,
// as whoever started the program asked. One watcher at a time; the previous handling
// of each signal comes back when it is destroyed.
class TerminationWatcher : public QObject {
public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

    explicit TerminationWatcher(std::function<void()> onTerminate);
    ~TerminationWatcher() override;

    TerminationWatcher(const TerminationWatcher&) = delete;
    TerminationWatcher& operator=(const TerminationWatcher&) = delete;

private:
    void readPipe();

    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};
