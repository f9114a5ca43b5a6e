// sapwick-cli: optimizes Word HTML documents from a shell, one to standard output or whole
// batches stored beside, over or away from their originals.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "batch_plan.h"
#include "core_count.h"
#include "dry_run.h"
#include "options.h"
#include "output_folder.h"
#include "parallel_runner.h"
#include "progress_bar.h"
#include "run_report.h"
#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/memory_budget.h"
#include "sapwick/files/memory_limit.h"
#include "sapwick/files/safe_write.h"
#include "sapwick/version.h"
#include "shell_quoted.h"
#include "stop_signals.h"

namespace {

using namespace sapwick::cli;
using sapwick::DocumentSettings;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// What follows a usage error: one line, not the whole help.
constexpr char kTryHelp[] = "Try 'sapwick-cli --help'.\n";

int Run(const Options& options) {
    const PlanResult planned = PlanDocuments(options, [] { return StopSignal() != 0; });
    if (planned.stopped) {
        const int signal = StopSignal();
        std::cerr << "sapwick-cli: stopped by " << SignalName(signal) << ": 0 of "
                  << planned.documents << " documents done\n";
        return 128 + signal;
    }
    if (!planned.plan) {
        std::cerr << "sapwick-cli: " << planned.error << "\n";
        if (planned.usageError) std::cerr << kTryHelp;
        return kExitUsage;
    }
    const BatchPlan& plan = *planned.plan;
    if (!options.quiet) {
        for (const std::string& warning : planned.warnings)
            std::cerr << "sapwick-cli: warning: " << warning << "\n";
    }
    if (options.target == Target::Batch && options.batchMode == sapwick::BatchMode::OtherFolder) {
        // Without it no result could be stored: the run stops before any document is read. It
        // is made by the first result stored into it.
        if (const int error = FolderCannotBeMade(options.outputFolder); error != 0) {
            std::cerr << "sapwick-cli: --out-dir " << ShellQuotedPath(options.outputFolder)
                      << " cannot be created (" << std::strerror(error) << ")\n";
            return kExitFailed;
        }
    }
    if (options.dryRun) {
        DescribeRun(planned, options, stdout);
        return kExitOk;
    }
    sapwick::FileDescriptor recordFile;
    if (!options.reportFile.empty()) {
        recordFile = sapwick::FileDescriptor(
            ::open(options.reportFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!recordFile.IsOpen()) {
            std::cerr << "sapwick-cli: --report " << ShellQuotedPath(options.reportFile)
                      << " cannot be written (" << std::strerror(errno) << ")\n";
            return kExitFailed;
        }
    }
    // The results of a batch are made to last a batch at a time, not with two waits for the
    // disk for each file.
    std::optional<sapwick::WriteBatch> writes;
    DocumentSettings settings = DocumentSettingsOf(options);
    if (options.target == Target::Batch && plan.Size() > 1) settings.writeBatch = &writes.emplace();
    ProgressBar bar(!options.quiet && plan.Size() > 1 && ::isatty(STDERR_FILENO) == 1, plan.Size(),
                    plan.TotalBytes());
    RunReport report(options.stats, options.verify, bar, recordFile.Get(), options.copyOther);
    const unsigned jobs = options.jobs != 0 ? options.jobs : UsableCores();
    // The documents optimized at once share the memory there is now, less what the threads
    // that optimize them take; under an address-space limit fewer threads start where their
    // stacks and heaps would leave the documents too little.
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(jobs, plan.Size()));
    std::uint64_t largest = 0;
    for (std::size_t i = 0; i < plan.Size(); ++i)
        largest = std::max(largest, plan.Bytes(i));
    const sapwick::RunMemory memory =
        sapwick::ChooseRunMemory(sapwick::CurrentMemoryLimits(), wanted,
                                 largest * (sapwick::kDocumentShares + (options.verify ? 1 : 0)));
    sapwick::MemoryBudget budget(memory.budget);

    RunCallbacks callbacks;
    std::atomic<std::size_t> finished{0};
    callbacks.work = [&](std::size_t i) {
        DocumentReport document = RunDocument(plan.Task(i), settings, !options.quiet, &budget);
        // After the last document no more is coming to wait for.
        if (writes && ++finished == plan.Size()) writes->Flush();
        return document;
    };
    callbacks.bytesOf = [&](std::size_t i) { return plan.Bytes(i); };
    callbacks.deliver = [&](std::size_t i, DocumentReport& document) {
        SettleReport(document);
        report.Add(plan.Name(i), document);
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
    const std::size_t done = RunInOrder(plan.Size(), memory.threads, callbacks);
    report.Finish();
    if (recordFile.IsOpen() && (report.RecordFileError() != 0 || !recordFile.Close())) {
        const int error = report.RecordFileError() != 0 ? report.RecordFileError() : errno;
        std::cerr << "sapwick-cli: --report " << ShellQuotedPath(options.reportFile)
                  << " not written to its end (" << std::strerror(error) << ")\n";
        return kExitFailed;
    }

    if (const int signal = StopSignal(); signal != 0) {
        std::cerr << "sapwick-cli: stopped by " << SignalName(signal) << ": "
                  << done - report.Stopped() << " of " << plan.Size() << " documents done\n";
        return 128 + signal;
    }

    return report.AnyFailed() ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    CatchStopSignals();
    sapwick::IgnoreFileSizeSignal();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "sapwick-cli: " << parsed.error << "\n" << kTryHelp;
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "sapwick-cli " SAPWICK_VERSION "\n";
        return kExitOk;
    }
    return Run(options);
}
