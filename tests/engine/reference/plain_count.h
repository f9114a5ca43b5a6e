// The literal count of a pattern, which the fast counts of the engine are compared with.
#pragma once

#include <cstdint>
#include <string_view>

namespace sapwick {

// Non-overlapping occurrences of a non-empty pattern (0 for an empty one).
std::int64_t PlainCount(std::string_view text, std::string_view pattern);

}  // namespace sapwick
