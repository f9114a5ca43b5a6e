// Makes every sync of the disk a no-op in a process it is preloaded into (LD_PRELOAD), so that
// the batch benchmarks measure the same batch with and without the syncs that make its results
// last through a crash.
#include <fcntl.h>
#include <unistd.h>

extern "C" {

int fsync(int) {
    return 0;
}

int fdatasync(int) {
    return 0;
}

int syncfs(int) {
    return 0;
}

void sync() {}

int sync_file_range(int, off64_t, off64_t, unsigned int) {
    return 0;
}
}
