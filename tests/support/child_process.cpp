#include "child_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    if (const passwd* entry = ::getpwnam("nobody")) {
        user.uid = entry->pw_uid;
        user.gid = entry->pw_gid;
    }
    return user;
}

}  // namespace

bool ChildEnd::Passed() const {
    return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ChildEnd::Describe() const {
    if (timedOut) return "the child took too long and was killed";
    if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    return "the child ended with status " + std::to_string(WEXITSTATUS(status)) +
           " (its failed checks are printed above)";
}

ChildEnd RunInChild(const std::function<void()>& body, std::chrono::milliseconds timeout) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a child process";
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
    if (::lchown(tree.c_str(), user.uid, user.gid) != 0) ADD_FAILURE() << "cannot chown " << tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, code)) {
        if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0) {
            ADD_FAILURE() << "cannot chown " << entry.path();
        }
    }
    const ChildEnd end = RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
            ADD_FAILURE() << "cannot become the user nobody";
            return;
        }
        body();
    });
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace sapwick::testing
