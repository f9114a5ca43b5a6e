/*
 * Records the first stop signal in an atomic that StopSignal reads, so the handler itself does
 * almost nothing and the program goes on until it asks.
 */
#include "stop_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace sapwick::cli {

namespace {

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    // The exchange succeeds only while 0 is stored. Otherwise none receives the earlier signal:
    // SIGTERM after SIGINT (2) exits with 130. Unlike exit, _exit may be called in a signal
    // handler.
    if (!stopSignal.compare_exchange_strong(none, signal)) ::_exit(128 + none);
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // reads and writes under way go on
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int StopSignal() {
    return stopSignal.load();
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace sapwick::cli
