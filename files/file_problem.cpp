/*
 * Turns file errors into name and reason pairs and joins them into one notice under a heading.
 * AppendProblemNotice lets several such lists share a notice, each under its own heading.
 */
#include "sapwick/files/file_problem.h"

namespace sapwick {

FileProblem ProblemOf(const FileError& error) {
    return {error.path.string(), FileErrorText(error)};
}

std::vector<FileProblem> ProblemsOf(const std::vector<FileError>& errors) {
    std::vector<FileProblem> problems;
    problems.reserve(errors.size());
    for (const FileError& error : errors)
        problems.push_back(ProblemOf(error));
    return problems;
}

std::string ProblemNotice(const std::string& heading, const std::vector<FileProblem>& problems) {
    std::string notice = heading;
    for (const FileProblem& problem : problems) {
        notice.append("\r\n").append(problem.name);
        // A problem without a reason is listed by its name alone, with no empty brackets.
        if (!problem.reason.empty()) notice.append(" (").append(problem.reason).append(")");
    }
    return notice;
}

void AppendProblemNotice(std::string& notice, const std::string& heading,
                         const std::vector<FileProblem>& problems) {
    if (problems.empty()) return;
    // The first break ends the last line, the second makes the empty line between two lists.
    if (!notice.empty()) notice.append("\r\n\r\n");
    notice.append(ProblemNotice(heading, problems));
}

}  // namespace sapwick
