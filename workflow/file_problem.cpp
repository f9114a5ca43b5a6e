/*
 * Builds a notice of CR LF separated lines, heading first, with none after the last; an empty
 * reason drops its parentheses.
 */
#include "file_problem.h"

namespace sapwick {

std::string ProblemNotice(const std::string& heading, const std::vector<FileProblem>& problems) {
    std::string notice = heading;
    for (const FileProblem& problem : problems) {
        notice.append("\r\n").append(problem.name);
        if (!problem.reason.empty()) notice.append(" (").append(problem.reason).append(")");
    }
    return notice;
}

}  // namespace sapwick
