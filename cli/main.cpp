// sapwick-cli: optimizes Word HTML documents from a shell, one to standard output or whole
// batches stored beside, over or away from their originals.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "batch_plan.h"
#include "core_count.h"
#include "options.h"
#include "parallel_runner.h"
#include "progress_bar.h"
#include "run_report.h"
#include "safe_write.h"

namespace {

using namespace sapwick::cli;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Run(const Options& options) {
    std::vector<DocumentTask> tasks = PlanDocuments(options);
    if (options.target == Target::Batch && options.batchMode == sapwick::BatchMode::OtherFolder) {
        // A folder that cannot be made shows up as every result that cannot be written.
        std::error_code ignored;
        std::filesystem::create_directories(options.outputFolder, ignored);
    }
    const RunSettings settings{options.level, options.target, options.batchMode,
                               options.outputFolder, !options.quiet};
    std::uintmax_t totalBytes = 0;
    for (const DocumentTask& task : tasks)
        totalBytes += task.bytes;
    ProgressBar bar(!options.quiet && tasks.size() > 1 && ::isatty(STDERR_FILENO) == 1,
                    tasks.size(), totalBytes);
    RunReport report(options.stats, bar);

    RunInOrder(
        tasks.size(), options.jobs != 0 ? options.jobs : UsableCores(),
        [&](std::size_t i) { return RunDocument(tasks[i], settings); },
        [&](std::size_t i) { return tasks[i].bytes; },
        [&](std::size_t i, DocumentReport& document) { report.Add(tasks[i], document); },
        [&](const Progress& done) { bar.Show(done.filesDone, done.bytesDone); });
    report.Finish();

    // One document to standard output that cannot be read is an error of the command line.
    if (options.target == Target::StandardOutput && report.AnyUnreadable()) return kExitUsage;
    return report.AnyFailed() ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    sapwick::IgnoreFileSizeSignal();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "sapwick-cli: " << parsed.error << "\n\n" << UsageText();
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "sapwick-cli 2.1\n";
        return kExitOk;
    }
    return Run(options);
}
