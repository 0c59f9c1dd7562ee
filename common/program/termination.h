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
// of each signal comes back when it is destroyed, unless the signals were caught
// from the program's start (termination::catchFromStart).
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

// A program's whole life: the signals are caught before anything else is done, so
// that one that comes before the event loop runs, even before the display is open,
// waits for the watcher instead of killing the program; and once the program has
// begun to end they are ignored, however many more come.
namespace termination {

// How long the program may take to end after the first signal, whatever its main
// thread is doing: then the process ends with exit code 0 anyway.
inline constexpr unsigned kEndingBoundSeconds = 5;

// Catches the signals from now on, for the rest of the process; a watcher made later
// takes what came meanwhile. The first signal bounds the ending.
void catchFromStart();
// Whether one of the signals has come since they were caught.
bool requested();
// From now on the signals are ignored: the program is ending.
void ignoreFromNow();

} // namespace termination
