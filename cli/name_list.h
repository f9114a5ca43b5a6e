// The FILE names of --files-from: read from a file or from standard input a block at a time, so
// that a list of a million names costs the names alone, whatever its length.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sapwick::cli {

struct NameListOptions {
    bool nullSeparated = false;  // names end with a NUL byte (find -print0), not a line end
    // A name longer than this fails the list: an endless one would take all of the memory.
    std::size_t longestName = static_cast<std::size_t>(-1);
    // Asked while the list waits for its bytes: true ends the reading as the list's end does.
    std::function<bool()> stopRequested;
};

// Calls name for every name of the list, in its order, until it returns false: names end with a
// line end or with a NUL byte; an empty name is no name. A list that does not end with its
// separator ends with its last name. list "-" is standard input. Returns why the list could not
// be read to its end, or nullopt.
std::optional<std::string> ReadNameList(const std::string& list, const NameListOptions& options,
                                        const std::function<bool(std::string_view)>& name);

}  // namespace sapwick::cli
