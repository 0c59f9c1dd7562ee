#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, sent when the desktop's session or `kill` ends the program, into a
// call on the event loop's thread: the signal handler only writes a byte into a pipe,
// and the event loop reads it and runs the action. One watcher at a time; the
// previous handling of SIGTERM comes back when it is destroyed.
class TerminationWatcher : public QObject {
public:
    explicit TerminationWatcher(std::function<void()> onTerminate);
    ~TerminationWatcher() override;

    TerminationWatcher(const TerminationWatcher&) = delete;
    TerminationWatcher& operator=(const TerminationWatcher&) = delete;

private:
    void readPipe();

    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};
