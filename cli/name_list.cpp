/*
 * Splits a file or standard input into names, a block at a time, and passes each to a callback. A
 * name that lies whole in a block is passed as a view into it, without a copy; one cut by the
 * block's end is gathered in pending first. Either way the view is good only during the call.
 */
#include "name_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sapwick/files/file_descriptor.h"

namespace sapwick::cli {

namespace {

constexpr std::size_t kBlock = 1 << 16;

std::optional<std::string> ReadNames(int fd, const NameListOptions& options,
                                     const std::function<bool(std::string_view)>& name) {
    const char separator = options.nullSeparated ? '\0' : '\n';
    std::string pending;  // the start of a name cut at the end of the last block
    char block[kBlock];
    for (;;) {
        if (options.stopRequested && !WaitForBytes(fd, options.stopRequested)) return std::nullopt;
        const ssize_t got = ::read(fd, block, sizeof block);
        // Goes back through the wait, so a stop request that came with the signal is noticed
        // before the next read.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string(std::strerror(errno));
        if (got == 0) break;
        std::string_view rest(block, static_cast<std::size_t>(got));
        for (std::size_t end; (end = rest.find(separator)) != std::string_view::npos;) {
            if (pending.empty()) {
                if (end > 0 && !name(rest.substr(0, end))) return std::nullopt;
            } else {
                pending.append(rest.substr(0, end));
                if (!name(pending)) return std::nullopt;
                pending.clear();
            }
            rest.remove_prefix(end + 1);
        }
        // pending never outgrows longestName, so the subtraction cannot wrap: with a limit of 10
        // and 7 bytes pending, a rest of 4 fails because only 3 are left.
        if (rest.size() > options.longestName - pending.size()) {
            return "a name of more than " + std::to_string(options.longestName) + " bytes";
        }
        pending.append(rest);
    }
    if (!pending.empty()) name(pending);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadNameList(const std::string& list, const NameListOptions& options,
                                        const std::function<bool(std::string_view)>& name) {
    if (list == "-") return ReadNames(STDIN_FILENO, options, name);
    // A list may be a pipe (--files-from <(find ...)): it is read as it comes.
    const FileDescriptor fd(::open(list.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) return std::string(std::strerror(errno));
    return ReadNames(fd.Get(), options, name);
}

}  // namespace sapwick::cli
