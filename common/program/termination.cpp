// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previous[TerminationWatcher::kSignals.size()]{};
bool installed[TerminationWatcher::kSignals.size()]{};

// Async-signal-safe: one write to a non-blocking pipe, errno kept.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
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
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        const int sig = kSignals[i];
        sigaction(sig, nullptr, &previous[i]);
        installed[i] = sig == SIGTERM || previous[i].sa_handler != SIG_IGN;
        if (installed[i]) sigaction(sig, &sa, nullptr);
    }
}

TerminationWatcher::~TerminationWatcher() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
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
