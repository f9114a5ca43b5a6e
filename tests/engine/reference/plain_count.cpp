/*
 * Counts by repeated find that resumes past each whole hit, so "aa" counts once in "aaa", not
 * twice.
 */
#include "plain_count.h"

namespace sapwick {

std::int64_t PlainCount(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    std::int64_t count = 0;
    for (std::size_t hit = text.find(pattern); hit != std::string_view::npos;
         hit = text.find(pattern, hit + pattern.size())) {
        ++count;
    }
    return count;
}

}  // namespace sapwick
