// Running a part of a test in a child process: with limits set that must not touch the test
// program itself (ulimit -f), as an ordinary user when the tests run as root (so that read-only
// folders are read-only), or under a time limit when a fault could make it hang.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace sapwick::testing {

// How the child ended.
struct ChildEnd {
    bool timedOut = false;  // killed after the time limit
    int status = 0;         // as waitpid gives it
    // True when the child ran to its end and no check in it failed.
    bool Passed() const;
    std::string Describe() const;
};

// Runs body in a forked child and waits for it, at most timeout; a child that takes longer is
// killed. Checks that fail in the child print there and make it end with status 1.
ChildEnd RunInChild(const std::function<void()>& body,
                    std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Runs body as an unprivileged user: as root, tree (with everything in it) is given to "nobody"
// and body runs in a child that has dropped root; any other user runs it as it is. False (with
// the test failed) when the child failed.
void RunAsOrdinaryUser(const std::filesystem::path& tree, const std::function<void()>& body);

// A program that waits to write into a FIFO: a child blocked in opening it for writing until a
// reader opens it. Whoever opens the FIFO, even without blocking, lets it through; once let
// through and left unread it dies of SIGPIPE. Destroyed, it is let through and read to its end.
class WaitingFifoWriter {
  public:
    explicit WaitingFifoWriter(std::filesystem::path fifo);
    ~WaitingFifoWriter();
    WaitingFifoWriter(const WaitingFifoWriter&) = delete;
    WaitingFifoWriter& operator=(const WaitingFifoWriter&) = delete;

    // True while no reader has opened the FIFO since the writer started waiting.
    bool StillWaiting() const;

  private:
    std::filesystem::path fifo_;
    int child_ = -1;
    mutable bool ended_ = false;
};

// True when the tests run as root: device nodes can be made, permissions are not enforced.
bool RunningAsRoot();

}  // namespace sapwick::testing
