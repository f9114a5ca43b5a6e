#include "sapwick/files/memory_limit.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace sapwick {

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

// The number a file of the system holds as its first word; kUnlimited for "max" or no file.
std::uint64_t NumberIn(const char* path) {
    std::ifstream file(path);
    std::uint64_t number = 0;
    return file >> number ? number : kUnlimited;
}

// MemAvailable of /proc/meminfo, in bytes.
std::uint64_t AvailableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (info >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") return kilobytes * 1024;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : kUnlimited;
}

// What the control group's memory limit leaves (cgroup v2, else v1), as a container sees it.
std::uint64_t ControlGroupHeadroom() {
    for (const auto& [limitFile, usageFile] :
         {std::pair{"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
          std::pair{"/sys/fs/cgroup/memory/memory.limit_in_bytes",
                    "/sys/fs/cgroup/memory/memory.usage_in_bytes"}}) {
        const std::uint64_t limit = NumberIn(limitFile);
        if (limit == kUnlimited) continue;
        const std::uint64_t usage = NumberIn(usageFile);
        return usage == kUnlimited || usage >= limit ? 0 : limit - usage;
    }
    return kUnlimited;
}

// The address space a thread takes of its own: its stack, and the heap that the allocator
// reserves for each thread that allocates (64 MB on a 64-bit system), while the limit lets it.
// The system gives memory to either only as it is used, so that only ulimit -v counts them.
std::uint64_t ThreadAddressSpace() {
    constexpr std::uint64_t kThreadHeap = std::uint64_t{64} << 20;
    std::size_t stack = std::size_t{8} << 20;
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &stack);
        ::pthread_attr_destroy(&attributes);
    }
    return stack + kThreadHeap;
}

// What a resource limit leaves above the amount already used.
std::uint64_t LimitHeadroom(int resource, std::uint64_t used) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// What the limits leave with threads started.
std::uint64_t UsableWith(const MemoryLimits& limits, std::uint64_t threads) {
    const std::uint64_t taken = threads * limits.perThread;
    return std::min(limits.memory, limits.addressSpace > taken ? limits.addressSpace - taken : 0);
}

}  // namespace

MemoryLimits CurrentMemoryLimits() {
    // The process's address space and its data (heap and stack), from /proc/self/statm in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
    statm >> size >> resident >> shared >> text >> library >> data;
    const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    MemoryLimits limits;
    limits.memory = std::min(
        {AvailableMemory(), ControlGroupHeadroom(), LimitHeadroom(RLIMIT_DATA, data * pageSize)});
    limits.addressSpace = LimitHeadroom(RLIMIT_AS, size * pageSize);
    limits.perThread = ThreadAddressSpace();
    return limits;
}

std::uint64_t UsableMemory(unsigned threadsToStart) {
    return UsableWith(CurrentMemoryLimits(), threadsToStart);
}

RunMemory ChooseRunMemory(const MemoryLimits& limits, unsigned wanted,
                          std::uint64_t largestShares) {
    // A document too large for all of the memory fails alone: it holds no thread back.
    const std::uint64_t largest = largestShares <= UsableWith(limits, 0) ? largestShares : 0;
    for (unsigned threads = wanted; threads > 0; --threads) {
        const std::uint64_t left = UsableWith(limits, threads);
        if (left >= largest && left >= threads * kThreadDocumentRoom) return {threads, left};
    }
    return {0, UsableWith(limits, 0)};
}

std::uint64_t DocumentSizeLimit() {
    return UsableMemory() / kDocumentShares;
}

}  // namespace sapwick
