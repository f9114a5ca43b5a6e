// What already stands where a result is to go: nothing, a result of this program (an earlier run's,
// complete when every picture it shows is there beside it), or a file of someone else's. A run
// that continues an earlier one leaves a complete result that is newer than its document as it
// is, and no run writes a result over a file that is not one.
#pragma once

#include <filesystem>

namespace sapwick {

enum class ExistingResult {
    None,        // no regular file at the path (or one that cannot be read)
    Incomplete,  // a result of this program that lacks a picture it shows
    Complete,    // a result of this program with all its pictures
    Foreign,     // a regular file that is no result of this program
};

ExistingResult LookAtResult(const std::filesystem::path& resultPath);

// True when resultPath holds a result whose file is newer than the document's and that has
// every picture it shows, but those the document shows and does not have either.
bool ResultIsUpToDate(const std::filesystem::path& document,
                      const std::filesystem::path& resultPath);

}  // namespace sapwick
