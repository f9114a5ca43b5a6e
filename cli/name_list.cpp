#include "name_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sapwick/files/file_descriptor.h"

namespace sapwick::cli {

namespace {

constexpr std::size_t kBlock = 1 << 16;

std::optional<std::string> ReadNames(int fd, char separator,
                                     const std::function<void(std::string_view)>& name) {
    std::string pending;  // the start of a name cut at the end of the last block
    char block[kBlock];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string(std::strerror(errno));
        if (got == 0) break;
        std::string_view rest(block, static_cast<std::size_t>(got));
        for (std::size_t end; (end = rest.find(separator)) != std::string_view::npos;) {
            if (pending.empty()) {
                if (end > 0) name(rest.substr(0, end));
            } else {
                pending.append(rest.substr(0, end));
                name(pending);
                pending.clear();
            }
            rest.remove_prefix(end + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) name(pending);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadNameList(const std::string& list, bool nullSeparated,
                                        const std::function<void(std::string_view)>& name) {
    const char separator = nullSeparated ? '\0' : '\n';
    if (list == "-") return ReadNames(STDIN_FILENO, separator, name);
    // A list may be a pipe (--files-from <(find ...)): it is read as it comes.
    const FileDescriptor fd(::open(list.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) return std::string(std::strerror(errno));
    return ReadNames(fd.Get(), separator, name);
}

}  // namespace sapwick::cli
