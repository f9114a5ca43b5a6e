// Where a batch stores each result, by the batch mode.
#pragma once

#include <filesystem>
#include <string>

namespace sapwick {

enum class BatchMode { ReplaceOriginal, AskEachFile, PrefixOpt, OtherFolder };

// What PrefixOpt puts before the name of a result.
inline constexpr char kResultPrefix[] = "opt-";

// The file that receives the result of the document name read from sourceFolder: the document
// itself, "opt-" + name beside it, or name in outputFolder. AskEachFile has no such file (its
// path comes from the save dialog), so it gives the empty path.
std::filesystem::path BatchResultPath(BatchMode mode, const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& outputFolder,
                                      const std::string& name);

}  // namespace sapwick
