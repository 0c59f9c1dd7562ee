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
volatile std::sig_atomic_t signalled = 0;
struct sigaction previous[TerminationWatcher::kSignals.size()]{};
bool installed[TerminationWatcher::kSignals.size()]{};
// Caught for the whole process: nothing is given back.
bool fromStart = false;
bool watching = false;
// The process ends with 0 this long after the first signal at the latest.
volatile std::sig_atomic_t bounded = 0;

// Async-signal-safe: a flag, one write to a non-blocking pipe, errno kept. For a
// program's whole life, the first signal also sets an alarm: the ending does not
// depend on the event loop coming back to read the pipe.
void onSignal(int) {
    const int saved = errno;
    if (bounded && !signalled) ::alarm(termination::kEndingBoundSeconds);
    signalled = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

void catchSignals() {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    signalled = 0;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < TerminationWatcher::kSignals.size(); ++i) {
        const int sig = TerminationWatcher::kSignals[i];
        sigaction(sig, nullptr, &previous[i]);
        installed[i] = sig == SIGTERM || previous[i].sa_handler != SIG_IGN;
        if (installed[i]) sigaction(sig, &sa, nullptr);
    }
}

} // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
    if (watching) throw std::logic_error("only one termination watcher at a time");
    if (!fromStart) catchSignals();
    watching = true;
    // Signals that came before are in the pipe already: the notifier sees them at once.
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::readPipe);
}

TerminationWatcher::~TerminationWatcher() {
    delete notifier_;
    watching = false;
    if (fromStart) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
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

namespace termination {

// The main thread did not end the program in time (stuck in a handler, say): the
// process ends as asked, with exit code 0.
void onAlarm(int) {
    ::_exit(0);
}

void catchFromStart() {
    if (fromStart) return;
    if (watching) throw std::logic_error("the signals are watched already");
    struct sigaction sa {};
    sa.sa_handler = onAlarm;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    bounded = 1;
    catchSignals();
    fromStart = true;
}

bool requested() {
    return signalled != 0;
}

void ignoreFromNow() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < TerminationWatcher::kSignals.size(); ++i)
        if (installed[i]) sigaction(TerminationWatcher::kSignals[i], &sa, nullptr);
}

} // namespace termination
