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
#include "stop_signals.h"

namespace {

using namespace sapwick::cli;
using sapwick::DocumentSettings;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Run(const Options& options) {
    std::vector<DocumentTask> tasks = PlanDocuments(options);
    if (options.target == Target::Batch && options.batchMode == sapwick::BatchMode::OtherFolder) {
        // Without it no result could be stored: the run stops before any document is read.
        std::error_code code;
        std::filesystem::create_directories(options.outputFolder, code);
        if (code) {
            std::cerr << "sapwick-cli: --out-dir " << options.outputFolder.string()
                      << " cannot be created (" << code.message() << ")\n";
            return kExitFailed;
        }
    }
    const DocumentSettings settings = DocumentSettingsOf(options);
    std::uintmax_t totalBytes = 0;
    for (const DocumentTask& task : tasks)
        totalBytes += task.bytes;
    ProgressBar bar(!options.quiet && tasks.size() > 1 && ::isatty(STDERR_FILENO) == 1,
                    tasks.size(), totalBytes);
    RunReport report(options.stats, bar);

    RunCallbacks callbacks;
    callbacks.work = [&](std::size_t i) { return RunDocument(tasks[i], settings, !options.quiet); };
    callbacks.bytesOf = [&](std::size_t i) { return tasks[i].bytes; };
    callbacks.deliver = [&](std::size_t i, DocumentReport& document) {
        report.Add(tasks[i], document);
    };
    callbacks.progress = [&](const Progress& done) { bar.Show(done.filesDone, done.bytesDone); };
    callbacks.stopRequested = [] { return StopSignal() != 0; };
    callbacks.threadsMissing = [&](std::size_t started, std::size_t wanted,
                                   const std::string& reason) {
        if (options.quiet) return;
        bar.Clear();
        std::cerr << "sapwick-cli: warning: only " << started << " of " << wanted
                  << " threads could be started (" << reason << "); the main thread works too\n";
    };
    const std::size_t done =
        RunInOrder(tasks.size(), options.jobs != 0 ? options.jobs : UsableCores(), callbacks);
    report.Finish();

    if (const int signal = StopSignal(); signal != 0) {
        std::cerr << "sapwick-cli: stopped by " << SignalName(signal) << ": " << done << " of "
                  << tasks.size() << " documents done\n";
        return 128 + signal;
    }

    // One document to standard output that cannot be read is an error of the command line.
    if (options.target == Target::StandardOutput && report.AnyUnreadable()) return kExitUsage;
    return report.AnyFailed() ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    CatchStopSignals();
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
