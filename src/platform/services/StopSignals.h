#pragma once

// SIGTERM and SIGINT as a request to stop: the loop ends after its frame and the program
// closes its stores and writes its report, as for a quit. Windowed runs get the same from SDL,
// which turns both signals into a quit event.
class StopSignals {
public:
    // Replaces the default handlers (which end the process at once) for this process.
    static void Install();
    // The signal received since Install, or 0.
    static int Received();
    // The signal's name for the report, "SIGTERM" or "SIGINT".
    static const char* Name(int signal);
};
