#include "StopSignals.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;
pid_t ownProcess = 0;

extern "C" void noteSignal(int number, siginfo_t* info, void*) {
    // The kernel raises SIGPIPE in the process whose write found no reader, naming that process as the
    // sender: a closed output pipe is no request to stop (the write fails with EPIPE and play goes on).
    if (number == SIGPIPE && info && info->si_code == SI_USER && info->si_pid == ownProcess)
        return;
    receivedSignal = number;
}

} // namespace

void StopSignals::install() {
    ownProcess = ::getpid();
    struct sigaction action {};
    action.sa_sigaction = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait for events returns early and the loop sees the signal.
    action.sa_flags = SA_SIGINFO;
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaction(number, &action, nullptr);
}

int StopSignals::received() {
    return receivedSignal;
}

void StopSignals::reset() {
    receivedSignal = 0;
}
