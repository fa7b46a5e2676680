#pragma once

// SIGTERM and SIGINT end the run at the next frame, the way a closed window does, so the store is
// flushed and the exit status is 128 plus the signal number, as shells expect of a process ended by one.
class StopSignals {
public:
    // Installs the handlers; safe to call more than once.
    static void install();
    // The signal that asked the run to stop, or 0.
    static int received();
    // Forgets a received signal (tests).
    static void reset();
};
