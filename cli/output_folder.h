// The --out-dir folder is made by the first document stored into it, so that a run whose
// documents all fail leaves no folder behind; whether it can be made at all is known before the
// run starts.
#pragma once

#include <filesystem>

namespace sapwick::cli {

// 0 when folder is a folder already or the folders up to it can be made; otherwise the errno of
// the step that cannot be: ENOTDIR for a file where a folder would go, EACCES for a folder that
// cannot be written into. Nothing is made.
int FolderCannotBeMade(const std::filesystem::path& folder);

}  // namespace sapwick::cli
