// How many documents to optimize at once when --jobs is not given.
#pragma once

namespace sapwick::cli {

// The cores this process may run on (its affinity mask), at least 1.
unsigned UsableCores();

}  // namespace sapwick::cli
