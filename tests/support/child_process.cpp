/*
 * Forks children for tests and turns the way they end into test results. A failed check in a child
 * stays in that child's memory, so only its exit status tells the parent; RunInChild polls for
 * that status until a deadline, and RunAsOrdinaryUser builds on it after giving the files away.
 * The FIFO writer forks a child of its own, which is reaped either by StillWaiting or by the
 * destructor, with ended_ keeping the two apart.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace sapwick::testing {

namespace {

// The user and group an ordinary user's checks run as.
struct OrdinaryUser {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

OrdinaryUser Nobody() {
    OrdinaryUser user;
    // The entry belongs to the C library, so its numbers are copied out; without one the defaults
    // stand.
    if (const passwd* entry = ::getpwnam("nobody")) {
        user.uid = entry->pw_uid;
        user.gid = entry->pw_gid;
    }
    return user;
}

}  // namespace

bool ChildEnd::Passed() const {
    // A child may still exit with 0 between the deadline and the kill; timedOut makes that a
    // failure too.
    return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ChildEnd::Describe() const {
    // Asked first, as the kill would otherwise be described as a death by signal.
    if (timedOut) return "the child took too long and was killed";
    if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    return "the child ended with status " + std::to_string(WEXITSTATUS(status)) +
           " (its failed checks are printed above)";
}

ChildEnd RunInChild(const std::function<void()>& body, std::chrono::milliseconds timeout) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a child process";
        // A wait status holds the exit code in its second byte, so this reads as an exit with 1
        // and Passed is false.
        return ChildEnd{false, 1 << 8};
    }
    if (child == 0) {
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const pid_t done = ::waitpid(child, &end.status, WNOHANG);
        if (done == child) return end;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &end.status, 0);
            end.timedOut = true;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void RunAsOrdinaryUser(const std::filesystem::path& tree, const std::function<void()>& body) {
    if (!RunningAsRoot()) {
        body();
        return;
    }
    const OrdinaryUser user = Nobody();
    std::error_code code;
    // The iterator below does not list tree itself. lchown changes a link and not its target,
    // which may lie outside tree.
    if (::lchown(tree.c_str(), user.uid, user.gid) != 0) ADD_FAILURE() << "cannot chown " << tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, code)) {
        if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0) {
            ADD_FAILURE() << "cannot chown " << entry.path();
        }
    }
    const ChildEnd end = RunInChild([&] {
        // The groups go first: once the user is no longer root, they cannot be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
            ADD_FAILURE() << "cannot become the user nobody";
            return;
        }
        body();
    });
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

WaitingFifoWriter::WaitingFifoWriter(std::filesystem::path fifo) : fifo_(std::move(fifo)) {
    std::fflush(stdout);
    std::fflush(stderr);
    child_ = ::fork();
    if (child_ == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        const int fd = ::open(fifo_.c_str(), O_WRONLY);
        ::_exit(fd >= 0 && ::write(fd, "written", 7) == 7 ? 0 : 2);
    }
    if (child_ < 0) {
        ADD_FAILURE() << "cannot start the FIFO's writer";
        return;
    }
    // Waits until the writer is inside its open (system call 257, openat, as /proc shows it),
    // so that a reader that comes afterwards surely lets it through.
    const std::string syscall = "/proc/" + std::to_string(child_) + "/syscall";
    for (int tries = 0; tries < 2000; ++tries) {
        std::ifstream state(syscall);
        std::string number;
        if (state >> number && number == "257") return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // child_ stays set, so the destructor still ends and reaps the writer.
    ADD_FAILURE() << "the FIFO's writer never came to wait in its open";
}

WaitingFifoWriter::~WaitingFifoWriter() {
    if (child_ <= 0) return;
    if (!ended_) {
        // This lets a blocked writer's open return; its 7 bytes are read, then 0 marks its end.
        const int reader = ::open(fifo_.c_str(), O_RDONLY);
        char buffer[16];
        while (reader >= 0 && ::read(reader, buffer, sizeof buffer) > 0) {
        }
        if (reader >= 0) ::close(reader);
    }
    ::waitpid(child_, nullptr, 0);
}

bool WaitingFifoWriter::StillWaiting() const {
    if (child_ <= 0 || ended_) return false;
    // A writer let through writes at once and ends, by its exit or by SIGPIPE.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == 0) return true;
    // The child is reaped now. The destructor must not open the FIFO any more, as with no writer
    // left that would block.
    ended_ = true;
    return false;
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace sapwick::testing
