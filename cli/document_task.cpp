#include "document_task.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "batch_picture_copier.h"
#include "document_checks.h"
#include "fixed_window.h"
#include "save_with_images.h"
#include "text_file.h"

namespace sapwick::cli {

namespace {

std::optional<std::string> ReadStandardInput(std::string& error) {
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(stdin)) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return ApplyLineModel(bytes);
}

int BatchModeItem(BatchMode mode) {
    switch (mode) {
        case BatchMode::ReplaceOriginal:
            return menu_item::kReplaceOriginal;
        case BatchMode::AskEachFile:
            return menu_item::kAskEachFile;
        case BatchMode::PrefixOpt:
            return menu_item::kPrefixOpt;
        case BatchMode::OtherFolder:
            return menu_item::kOtherFolder;
    }
    return menu_item::kReplaceOriginal;
}

// Collects the report of one document.
class Report {
  public:
    explicit Report(const std::string& file) : shown_(ShownName(file)) {}

    void Fail(const std::string& reason) {
        report_.messages.push_back(shown_ + ": " + reason);
        report_.failed = true;
    }
    void Warn(const std::string& warning) {
        report_.messages.push_back(shown_ + ": warning: " + warning);
    }
    void NotCopied(const std::vector<FileProblem>& problems) {
        for (const FileProblem& problem : problems) {
            Fail("picture not copied: " + problem.name + " (" + problem.reason + ")");
        }
    }
    DocumentReport& Get() { return report_; }

  private:
    std::string shown_;
    DocumentReport report_;
};

// Writes the optimized text where the target puts it; false when the result was not stored.
bool StoreResult(const DocumentTask& task, const RunSettings& settings, const std::string& text,
                 Report& report) {
    std::string reason;
    switch (settings.target) {
        case Target::StandardOutput: {
            const std::string bytes = ApplyLineModel(text);
            const bool written =
                std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                std::fflush(stdout) == 0;
            if (!written) report.Fail("result not written to standard output");
            return written;
        }
        case Target::OutputFile: {
            const SaveResult saved = SaveDocumentWithPictures(text, task.result, task.sourceFolder);
            if (!saved.documentWritten) {
                const FileProblem& problem = saved.problems.front();
                report.Fail("result not written to " + problem.name + " (" + problem.reason + ")");
                return false;
            }
            report.NotCopied(saved.problems);
            return true;
        }
        case Target::Batch:
            if (!SaveTextFile(task.result, text, &reason)) {
                report.Fail("result not written to " + task.result.string() + " (" + reason + ")");
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace

std::string ShownName(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

DocumentReport RunDocument(const DocumentTask& task, const RunSettings& settings) {
    Report report(task.file);
    if (!task.refusal.empty()) {
        report.Fail(task.refusal);
        return std::move(report.Get());
    }
    std::string error;
    std::optional<std::string> read =
        task.file == "-" ? ReadStandardInput(error) : ReadTextFile(task.file, &error);
    if (!read) {
        report.Fail("cannot be read (" + error + ")");
        report.Get().unreadable = true;
        return std::move(report.Get());
    }
    std::string& text = *read;
    if (!LooksLikeHtml(text)) {
        report.Fail("not an HTML file (no </html> at its end)");
        return std::move(report.Get());
    }
    if (settings.warnings && !LooksLikeWordDocument(text)) {
        report.Warn("not a Microsoft Word document; the result may be unexpected");
    }

    const bool batch = settings.target == Target::Batch;
    const bool otherFolder = batch && settings.batchMode == BatchMode::OtherFolder;
    FixedWindow window(settings.level, BatchModeItem(settings.batchMode));
    TagCounters counters;
    std::vector<FileProblem> pictureProblems;
    FolderPictureCopier copier(task.sourceFolder, settings.outputFolder, pictureProblems);
    const BatchContext context = batch ? BatchContext{false, otherFolder, &copier} : BatchContext{};
    DocumentFigures figures;
    figures.bytesBefore = static_cast<std::int64_t>(text.size());
    OptimizeDocument(window, counters, context, text, batch ? task.name : "");
    if (!window.Notices().empty()) {
        report.Fail("no <body> tag: nothing to optimize");
        return std::move(report.Get());
    }
    figures.bytesAfter = static_cast<std::int64_t>(text.size());
    figures.tagsBefore = counters.tagsBefore;
    figures.tagsAfter = counters.tagsAfter;
    report.NotCopied(pictureProblems);
    if (StoreResult(task, settings, text, report)) report.Get().figures = figures;
    return std::move(report.Get());
}

}  // namespace sapwick::cli
