/*
 * Replaces the global operator new and delete with versions over malloc and free that keep running
 * totals, which the functions at the end report and reset.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
std::size_t allocations = 0;

}  // namespace

// Every allocation carries its size in front of it, so that frees can be counted too.
void* operator new(std::size_t size) {
    // Sixteen bytes, more than the size itself needs, keep the returned pointer at the 16-byte
    // alignment that malloc gives on common 64-bit platforms.
    void* block = std::malloc(size + 16);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    liveBytes += size;
    ++allocations;
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return static_cast<char*>(block) + 16;
}
void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - 16;
    // The size is read before the block is freed.
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace sapwick::bench {

std::size_t LiveBytes() {
    return liveBytes;
}
std::size_t PeakBytes() {
    return peakBytes;
}
std::size_t Allocations() {
    return allocations;
}
void ResetPeak() {
    peakBytes = liveBytes;
    allocations = 0;
}

}  // namespace sapwick::bench
