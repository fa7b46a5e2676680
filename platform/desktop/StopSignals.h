#pragma once

// SIGTERM, SIGINT, SIGHUP (a closed terminal) and SIGPIPE sent by another process end the run at the next
// frame, the way a closed window does, so the store is flushed and the exit status is 128 plus the signal
// number, as shells expect of a process ended by one. A write of the game's own to a pipe nobody reads
// (`tilecrest ... | head -1`) only fails: it never ends the game.
class StopSignals {
public:
    // Installs the handlers; safe to call more than once.
    static void install();
    // The signal that asked the run to stop, or 0.
    static int received();
    // Forgets a received signal (tests).
    static void reset();
};
