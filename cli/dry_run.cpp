/*
 * Prints what a plan would come to, without carrying it out. DescribeRun goes through the plan's
 * entries in order, weaves in the left-out lines where they belong, and counts the verdicts that
 * Describe returns. Describe asks in turn about refusal, other files, standard output, results up
 * to date and names taken, and the first that applies decides the line.
 */
#include "dry_run.h"

#include "other_file_copy.h"
#include "sapwick/pipeline/existing_result.h"
#include "shell_quoted.h"

namespace sapwick::cli {

namespace {

void Line(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

// The values index counts in DescribeRun, so their order must match the words of its last line.
enum class Verdict { Done, UpToDate, Fails };

// What the run would do with entry i, as a line.
Verdict Describe(const BatchPlan& plan, std::size_t i, const Options& options, std::string& line) {
    const DocumentTask task = plan.Task(i);
    const std::string name = ShownName(task.file);
    if (!task.refusal.empty()) {
        line = name + ": would fail: " + task.refusal;
        return Verdict::Fails;
    }
    if (task.otherFile) {
        switch (OtherFileCopyState(task.source.Path(), task.copyTarget, options.force,
                                   options.update)) {
            case CopyState::Copy:
                line = name + " -> " + ShellQuotedPath(task.copyTarget) + " (copied as it is)";
                return Verdict::Done;
            case CopyState::UpToDate:
                line = name + ": up to date, left as it is";
                return Verdict::UpToDate;
            case CopyState::Different:
                line = name + ": would fail: " + CopyDiffersText(task.copyTarget);
                return Verdict::Fails;
        }
    }
    const std::filesystem::path result = plan.ResultPath(i);
    if (result.empty()) {
        line = name + " -> standard output";
        return Verdict::Done;
    }
    // batchMode is looked at only for a batch. When the original is replaced, there is no second
    // file whose age could be compared with it.
    const bool replaced =
        options.target == Target::Batch && options.batchMode == BatchMode::ReplaceOriginal;
    if (options.update && !replaced && ResultIsUpToDate(task.source.Path(), result)) {
        line = name + ": up to date, left as it is";
        return Verdict::UpToDate;
    }
    const bool outDir =
        options.target == Target::Batch && options.batchMode == BatchMode::OtherFolder;
    if (outDir && !options.force && LookAtResult(result) == ExistingResult::Foreign) {
        line = name + ": would fail: " + NameTakenText(result);
        return Verdict::Fails;
    }
    line = name + " -> " + ShellQuotedPath(result);
    return Verdict::Done;
}

}  // namespace

void DescribeRun(const PlanResult& planned, const Options& options, std::FILE* out) {
    const BatchPlan& plan = *planned.plan;
    std::size_t counts[3] = {0, 0, 0};
    std::size_t shown = 0;  // lines of leftOut written
    // Each left-out line carries the index of the entry it comes before: one with 2 is written
    // just ahead of entry 2. The pairs must be in ascending order, as shown only moves forward.
    // The call after the loop, with plan.Size(), writes those that follow the last entry.
    const auto leftOutBefore = [&](std::size_t i) {
        for (; shown < planned.leftOut.size() && planned.leftOut[shown].first <= i; ++shown)
            Line(out, planned.leftOut[shown].second);
    };
    std::string line;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        leftOutBefore(i);
        ++counts[static_cast<int>(Describe(plan, i, options, line))];
        Line(out, line);
    }
    leftOutBefore(plan.Size());
    Line(out, "dry run: " + std::to_string(counts[0]) + " to do, " + std::to_string(counts[1]) +
                  " up to date, " + std::to_string(counts[2]) + " would fail, " +
                  std::to_string(planned.leftOut.size()) + " left out; nothing was written");
    std::fflush(out);
}

}  // namespace sapwick::cli
