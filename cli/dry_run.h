// --dry-run: what a run would do, said on standard output, with nothing read but the file
// system's listings and the results already in place, and nothing written.
#pragma once

#include <cstdio>

#include "batch_plan.h"
#include "options.h"

namespace sapwick::cli {

// One line for each document ("x.htm -> out/x.htm", "x.htm: up to date, left as it is",
// "x.htm: would fail: REASON"), the lines of what was left out where they were found, and one
// line of counts at the end.
void DescribeRun(const PlanResult& planned, const Options& options, std::FILE* out);

}  // namespace sapwick::cli
