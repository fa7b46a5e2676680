#include "StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void noteSignal(int number) {
    receivedSignal = number;
}

} // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait for events returns early and the loop sees the signal.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::received() {
    return receivedSignal;
}

void StopSignals::reset() {
    receivedSignal = 0;
}
