// The FILE names of --files-from: read from a file or from standard input a block at a time, so
// that a list of a million names costs the names alone, whatever its length.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sapwick::cli {

// Calls name for every name of the list, in its order: names end with a line end, or with a NUL
// byte when nullSeparated (as find -print0 writes them); an empty name is no name. A list that
// does not end with its separator ends with its last name. list "-" is standard input. Returns
// why the list could not be read to its end, or nullopt.
std::optional<std::string> ReadNameList(const std::string& list, bool nullSeparated,
                                        const std::function<void(std::string_view)>& name);

}  // namespace sapwick::cli
