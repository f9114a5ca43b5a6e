// A file error as the window words it, in the interface's language: the system's reason comes
// from the C library (in that language where it has one), the program's own from UiStrings.
#pragma once

#include <string>
#include <vector>

#include "sapwick/files/file_error.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

// Why the file failed, as a notice says it after the file's name.
std::string ReasonText(const UiStrings& strings, const FileError& error);

// The error as a line of a notice: its file and ReasonText.
FileProblem ProblemIn(const UiStrings& strings, const FileError& error);
std::vector<FileProblem> ProblemsIn(const UiStrings& strings, const std::vector<FileError>& errors);

}  // namespace sapwick
