// SIGINT, SIGTERM and SIGHUP ask a run to stop: no document is started after them, the ones
// being written are finished, so that no result is cut short and no temporary file is left.
// A second signal stops at once.
#pragma once

#include <string>

namespace sapwick::cli {

// Installs the handlers; SIGPIPE is ignored, so that a failed write says why.
void CatchStopSignals();

// The first stop signal that came, or 0.
int StopSignal();

// "SIGTERM" for SIGTERM, and so on.
std::string SignalName(int signal);

}  // namespace sapwick::cli
