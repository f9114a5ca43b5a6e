#include "document_task.h"

#include <cstdio>

#include "other_file_copy.h"
#include "sapwick/files/text_file.h"
#include "shell_quoted.h"
#include "stop_signals.h"
#include "terminal_text.h"

namespace sapwick::cli {

// A document whose result is handed to the run's write batch, to be worded once it is there.
struct PendingDocument {
    std::string shownName;
    DocumentOutcome outcome;
    DocumentSettings settings;
    bool warnings = false;
};

namespace {

// Collects the report of one document. Its warnings and the notes of a document left as it is
// are messages only when notes are shown; the report's record keeps them all the same.
class Report {
  public:
    Report(const std::string& shownName, bool notes)
        : shown_(shownName.empty() ? shownName : shownName + ": "), notes_(notes) {}

    void Fail(const std::string& reason) {
        report_.messages.push_back(shown_ + reason);
        report_.reasons.push_back(reason);
        report_.failed = true;
    }
    void Warn(const std::string& warning) {
        if (notes_) report_.messages.push_back(shown_ + "warning: " + warning);
        report_.warnings.push_back(warning);
    }
    // Left as it is on purpose: no failure.
    void Skip(const std::string& why) {
        if (notes_) report_.messages.push_back(shown_ + why + ", left as it is");
        report_.reasons.push_back(why);
        report_.skipped = true;
    }
    DocumentReport& Get() { return report_; }

  private:
    std::string shown_;
    bool notes_;
    DocumentReport report_;
};

// "FILE (why)".
std::string Described(const FileError& error) {
    return ShellQuotedPath(error.path) + " (" + FileErrorText(error) + ")";
}

// Why the document went no further, as its file error says it.
std::string ErrorText(const DocumentOutcome& outcome) {
    return outcome.error ? FileErrorText(*outcome.error) : std::string();
}

// "byte 1234 (0x98) is not windows-1251 text", or "its charset x-foo cannot be converted".
std::string Utf8FailureText(const Utf8Failure& failure) {
    if (failure.position == 0) return "its charset " + failure.charset + " cannot be converted";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", failure.byte);
    return "byte " + std::to_string(failure.position) + " (" + hex + ") is not " + failure.charset +
           " text";
}

// The figures a person compares with the files: their sizes as read and written.
DocumentFigures FileFigures(const DocumentOutcome& outcome) {
    DocumentFigures figures = outcome.figures;
    figures.bytesBefore = static_cast<std::int64_t>(outcome.bytesRead);
    figures.bytesAfter = static_cast<std::int64_t>(outcome.bytesWritten);
    return figures;
}

void Describe(const DocumentOutcome& outcome, const DocumentSettings& settings, Report& report) {
    if (outcome.notWord) {
        report.Warn("not a Microsoft Word document; the result may be unexpected");
    }
    // A picture left out on purpose is a warning: the document is stored all the same.
    for (const FileError& error : outcome.pictures.skipped)
        report.Warn("picture skipped: " + Described(error));
    report.Get().picturesCopied = outcome.pictures.copied;
    report.Get().picturesSkipped = outcome.pictures.skipped.size();
    for (const FileError& error : outcome.pictures.notWritten) {
        report.Fail("picture not copied: " + Described(error));
    }
    switch (outcome.status) {
        case DocumentStatus::Stored:
        case DocumentStatus::NotStored:
            report.Get().figures = FileFigures(outcome);
            report.Get().result = outcome.resultPath.string();
            return;
        case DocumentStatus::CannotRead:
            report.Fail("cannot be read (" + ErrorText(outcome) + ")");
            return;
        case DocumentStatus::TooLarge:
        case DocumentStatus::NotHtml:
        case DocumentStatus::NulByte:
            report.Fail(ErrorText(outcome));
            return;
        case DocumentStatus::Stopped:  // the run's last line says it stopped
            report.Get().stopped = true;
            return;
        case DocumentStatus::NoText:  // not asked for by the command line
            report.Fail("no text");
            return;
        case DocumentStatus::NoBody:
            report.Fail("no <body> tag: nothing to optimize");
            return;
        case DocumentStatus::AlreadyOptimized:
            report.Skip("already optimized");
            return;
        case DocumentStatus::InUse:
            report.Skip("in use by another run");
            return;
        case DocumentStatus::UpToDate:
            report.Skip("up to date");
            return;
        case DocumentStatus::NameTaken:
            report.Fail(NameTakenText(outcome.resultPath));
            return;
        case DocumentStatus::NotWritten: {
            const std::string target = settings.storage == ResultStorage::StandardOutput
                                           ? std::string("standard output")
                                           : ShellQuotedPath(outcome.resultPath);
            const char* const step = outcome.folderNotMade ? "its folder cannot be made: " : "";
            report.Fail("result not written to " + target + " (" + step + ErrorText(outcome) + ")");
            return;
        }
        case DocumentStatus::CheckFailed:
            report.Fail(outcome.check
                            ? TerminalText(verify::Summary(*outcome.check), outcome.charset)
                            : std::string("its result lost what the check looks for"));
            report.Get().checkFailed = true;
            return;
        case DocumentStatus::NotConverted:
            report.Fail("cannot be written in UTF-8: " +
                        (outcome.notUtf8 ? Utf8FailureText(*outcome.notUtf8) : std::string()));
            return;
    }
}

// A document read from standard input is given up at a stop signal: its read would not hear of
// the signal otherwise.
class StopHooks final : public DocumentHooks {
  public:
    bool StopRequested() override { return StopSignal() != 0; }
};

// An other file of a mirrored tree, copied beside the results unless a file with other bytes is
// in its place.
DocumentReport CopyOther(const DocumentTask& task, const DocumentSettings& settings,
                         bool warnings) {
    Report report(ShownName(task.file), warnings);
    report.Get().result = task.copyTarget.string();
    switch (OtherFileCopyState(task.source.Path(), task.copyTarget, !settings.keepOtherFiles,
                               settings.skipUpToDate)) {
        case CopyState::UpToDate:
            report.Skip("up to date");
            break;
        case CopyState::Different:
            report.Fail(CopyDiffersText(task.copyTarget));
            break;
        case CopyState::Copy:
            if (const std::optional<FileError> error =
                    CopyOtherFile(task.source.Path(), task.copyTarget)) {
                report.Fail("not copied: " + Described(*error));
            } else {
                report.Get().copied = true;
            }
            break;
    }
    return std::move(report.Get());
}

}  // namespace

std::string ShownName(const std::string& file) {
    if (file == "-") return "standard input";
    return file.empty() ? "\"\"" : ShellQuoted(file);  // a message about nothing would puzzle
}

std::string NameTakenText(const std::filesystem::path& result) {
    return "its result " + ShellQuotedPath(result) +
           " would replace a file that is no result of sapwick-cli (--force replaces it)";
}

std::string CopyDiffersText(const std::filesystem::path& target) {
    return "its copy " + ShellQuotedPath(target) +
           " would replace a file with other bytes (--force replaces it, --update when it is "
           "older)";
}

DocumentReport DescribeOutcome(const std::string& shownName, const DocumentOutcome& outcome,
                               const DocumentSettings& settings, bool warnings) {
    Report report(shownName, warnings);
    Describe(outcome, settings, report);
    return std::move(report.Get());
}

namespace {

// The report of a document whose result is still taking its name: SettleReport words it.
DocumentReport Pending(const std::string& shownName, DocumentOutcome outcome,
                       const DocumentSettings& settings, bool warnings) {
    DocumentReport report;
    report.pending = std::make_shared<PendingDocument>(
        PendingDocument{shownName, std::move(outcome), settings, warnings});
    return report;
}

}  // namespace

DocumentReport RunDocument(const DocumentTask& task, const DocumentSettings& settings,
                           bool warnings, MemoryBudget* budget) {
    if (!task.refusal.empty()) {
        Report report(ShownName(task.file), warnings);
        report.Fail(task.refusal);
        return std::move(report.Get());
    }
    if (task.otherFile) return CopyOther(task, settings, warnings);
    StopHooks hooks;
    DocumentSettings own = settings;
    if (!task.outputFolder.empty()) own.outputFolder = task.outputFolder;
    DocumentOutcome outcome = ProcessDocument(task.source, own, hooks, budget);
    if (outcome.writes) return Pending(ShownName(task.file), std::move(outcome), own, warnings);
    DocumentReport report = DescribeOutcome(ShownName(task.file), outcome, own, warnings);
    GiveBackText(std::move(outcome.text));
    return report;
}

void SettleReport(DocumentReport& report) {
    const std::shared_ptr<PendingDocument> pending = std::move(report.pending);
    if (!pending) return;
    SettleOutcome(pending->outcome);
    report =
        DescribeOutcome(pending->shownName, pending->outcome, pending->settings, pending->warnings);
}

}  // namespace sapwick::cli
