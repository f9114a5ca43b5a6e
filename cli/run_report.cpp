/*
 * Adds up finished documents and writes their messages or JSON records to standard error and,
 * where a record file is open, to that file. Add tallies a report first, builds its record only
 * when somebody wants it, and takes the bar off the line just before printing. Finish must come
 * after the last Add, because it writes the sums as they stand then.
 */
#include "run_report.h"

#include <cstdio>

#include "sapwick/files/file_descriptor.h"

namespace sapwick::cli {

namespace {

void WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void RunReport::Record(const std::string& line) {
    // The first failed write ends all further ones, so the errno kept is that of the first failure
    // and the run goes on.
    if (recordFile_ < 0 || recordFileError_ != 0) return;
    if (const std::optional<FileError> error = WriteAll(recordFile_, line + "\n")) {
        recordFileError_ = error->errorNumber;
    }
}

void RunReport::Add(std::string_view file, const DocumentReport& report) {
    // A stopped document reaches neither the counts nor the record file.
    if (report.stopped) {
        ++stopped_;
        return;
    }
    ++counts_.files;
    if (report.failed) ++counts_.failed;
    if (report.checkFailed) ++counts_.verifyFailed;
    if (report.skipped) ++counts_.skipped;
    if (report.figures && !report.failed) ++counts_.stored;
    if (report.copied) ++counts_.copied;
    counts_.picturesCopied += static_cast<std::int64_t>(report.picturesCopied);
    counts_.picturesSkipped += static_cast<std::int64_t>(report.picturesSkipped);
    if (report.figures) {
        totals_.bytesBefore += report.figures->bytesBefore;
        totals_.bytesAfter += report.figures->bytesAfter;
        totals_.tagsBefore += report.figures->tagsBefore;
        totals_.tagsAfter += report.figures->tagsAfter;
    }
    const std::string record =
        stats_ || recordFile_ >= 0
            ? DocumentRecordJson(file == "-" ? "standard input" : file, report)
            : std::string();
    // The record is empty only when recordFile_ is below 0, and Record then returns at once.
    Record(record);
    if (stats_ ? record.empty() : report.messages.empty()) return;
    bar_.Clear();
    if (stats_) {
        WriteLine(record);
    } else {
        for (const std::string& message : report.messages)
            WriteLine(message);
    }
    std::fflush(stderr);
}

void RunReport::Finish() {
    bar_.Clear();
    const std::string totals = TotalStatsJson(counts_, totals_);
    Record(totals);
    if (stats_) WriteLine(totals);
    std::fflush(stderr);
}

}  // namespace sapwick::cli
