#include "platform/services/StopSignals.h"

#include <signal.h>

namespace {
volatile sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) { received = signal; }
}  // namespace

void StopSignals::Install() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a signal in the middle of a file write must not fail the write.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() { return received; }

const char* StopSignals::Name(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }
