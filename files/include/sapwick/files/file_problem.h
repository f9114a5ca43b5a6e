// A file that a command could not read or write, and the notice that lists such files.
#pragma once

#include <string>
#include <vector>

#include "sapwick/files/file_error.h"

namespace sapwick {

struct FileProblem {
    std::string name;    // the path (or the listed name) as the user knows it
    std::string reason;  // what went wrong, as the system says it
};

// The file error as a problem: its path and FileErrorText.
FileProblem ProblemOf(const FileError& error);

// The same for each error.
std::vector<FileProblem> ProblemsOf(const std::vector<FileError>& errors);

// heading, then one line "name (reason)" for each problem, lines joined by CR LF.
std::string ProblemNotice(const std::string& heading, const std::vector<FileProblem>& problems);

// Appends the ProblemNotice of problems to notice, after an empty line when notice holds one
// already; nothing when there are no problems.
void AppendProblemNotice(std::string& notice, const std::string& heading,
                         const std::vector<FileProblem>& problems);

}  // namespace sapwick
