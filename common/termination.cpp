/*
 * Carries SIGTERM from the handler through a pipe to a socket notifier, which runs the action from
 * the event loop. The pipe is file-wide because a signal handler is given no object; a read end of
 * -1 means that no watcher exists.
 */
#include "termination.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previous {};

// Async-signal-safe: one write to a non-blocking pipe, errno kept.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe drops the byte harmlessly: those waiting already wake the loop.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
    if (pipeFds[0] >= 0) throw std::logic_error("only one termination watcher at a time");
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::readPipe);

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Installed last, when the pipe is ready to be written.
    sigaction(SIGTERM, &sa, &previous);
}

TerminationWatcher::~TerminationWatcher() {
    // Restored before the pipe closes, lest a late signal write to a closed or reused descriptor.
    sigaction(SIGTERM, &previous, nullptr);
    delete notifier_;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void TerminationWatcher::readPipe() {
    // Signals that came together are one request.
    char buf[64];
    bool got = false;
    while (::read(pipeFds[0], buf, sizeof buf) > 0)
        got = true;
    if (got && onTerminate_) onTerminate_();
}
