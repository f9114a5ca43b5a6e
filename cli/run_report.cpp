#include "run_report.h"

#include <cstdio>

namespace sapwick::cli {

namespace {

void WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void RunReport::Add(std::string_view file, const DocumentReport& report) {
    ++counts_.files;
    if (report.failed) ++counts_.failed;
    if (report.checkFailed) ++counts_.verifyFailed;
    if (report.skipped) ++counts_.skipped;
    const bool statsLine = stats_ && report.figures;
    if (report.messages.empty() && !statsLine) return;
    bar_.Clear();
    for (const std::string& message : report.messages)
        WriteLine(message);
    if (statsLine) {
        const DocumentFigures& figures = *report.figures;
        WriteLine(DocumentStatsJson(file == "-" ? "standard input" : file, figures));
        totals_.bytesBefore += figures.bytesBefore;
        totals_.bytesAfter += figures.bytesAfter;
        totals_.tagsBefore += figures.tagsBefore;
        totals_.tagsAfter += figures.tagsAfter;
    }
    std::fflush(stderr);
}

void RunReport::Finish() {
    bar_.Clear();
    if (stats_) WriteLine(TotalStatsJson(counts_, totals_));
    std::fflush(stderr);
}

}  // namespace sapwick::cli
