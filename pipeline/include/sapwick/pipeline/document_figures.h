// The four figures of one optimized document, and totals of them over a batch. 64 bits wide:
// batch totals of thousands of documents overflow the window's 32-bit counters.
#pragma once

#include <cstdint>

namespace sapwick {

struct DocumentFigures {
    std::int64_t bytesBefore = 0;  // the text as read
    std::int64_t bytesAfter = 0;   // the text as it left the optimizer
    std::int64_t tagsBefore = 0;
    std::int64_t tagsAfter = 0;
};

}  // namespace sapwick
