#include "document_calls.h"

#include "batch_plan.h"
#include "document_checks.h"
#include "document_task.h"
#include "fixed_window.h"
#include "text_file.h"

namespace sapwick::python {

namespace {

constexpr char kNotHtml[] = "not an HTML file (no </html> at its end)";
constexpr char kNoBody[] = "no <body> tag: nothing to optimize";
constexpr char kNotWord[] = "not a Microsoft Word document; the result may be unexpected";

// Optimizes a text already read through the line model; messages are prefixed by shownName.
Outcome OptimizeText(std::string text, FormattingLevel level, const std::string& shownName) {
    Outcome outcome;
    if (!LooksLikeHtml(text)) {
        outcome.failure = Failure::Document;
        outcome.message = shownName + kNotHtml;
        return outcome;
    }
    if (!LooksLikeWordDocument(text)) outcome.warnings.push_back(shownName + kNotWord);
    cli::FixedWindow window(level, menu_item::kReplaceOriginal);
    TagCounters counters;
    outcome.figures.bytesBefore = static_cast<std::int64_t>(text.size());
    OptimizeDocument(window, counters, BatchContext{}, text, "");
    if (!window.Notices().empty()) {
        outcome.failure = Failure::Document;
        outcome.message = shownName + kNoBody;
        return outcome;
    }
    outcome.figures.bytesAfter = static_cast<std::int64_t>(text.size());
    outcome.figures.tagsBefore = counters.tagsBefore;
    outcome.figures.tagsAfter = counters.tagsAfter;
    outcome.text = ApplyLineModel(text);
    return outcome;
}

}  // namespace

std::optional<FormattingLevel> LevelNamed(std::string_view name) {
    if (name == "maximum") return FormattingLevel::Maximum;
    if (name == "approximate") return FormattingLevel::Approximate;
    if (name == "clean") return FormattingLevel::Clean;
    return std::nullopt;
}

Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level) {
    return OptimizeText(ApplyLineModel(bytes), level, "");
}

Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level) {
    std::string error;
    int errorNumber = 0;
    std::optional<std::string> bytes = ReadFileBytes(path, &error, &errorNumber);
    if (!bytes) {
        Outcome outcome;
        outcome.failure = Failure::Unreadable;
        outcome.message = path.string() + ": cannot be read (" + error + ")";
        outcome.errorNumber = errorNumber;
        return outcome;
    }
    return OptimizeText(ApplyLineModel(*bytes), level, path.string() + ": ");
}

// The command line's own path for one document of an --out-dir batch, checks and all.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level) {
    cli::Options options;
    options.level = level;
    options.target = cli::Target::Batch;
    options.batchMode = BatchMode::OtherFolder;
    options.outputFolder = outputFolder;
    // The command line reads "-" as standard input; here it is a file of that name.
    options.files = {path == "-" ? "./-" : path.string()};
    const std::vector<cli::DocumentTask> tasks = cli::PlanDocuments(options);
    std::error_code ignored;  // a folder that cannot be made fails as a result not written
    std::filesystem::create_directories(outputFolder, ignored);
    const cli::RunSettings settings{level, options.target, options.batchMode, outputFolder, true};
    const cli::DocumentReport report = cli::RunDocument(tasks.front(), settings);

    Outcome outcome;
    if (report.failed) {
        outcome.failure = report.unreadable ? Failure::Unreadable : Failure::Document;
        for (const std::string& message : report.messages) {
            outcome.message += (outcome.message.empty() ? "" : "\n") + message;
        }
        return outcome;
    }
    outcome.warnings = report.messages;
    outcome.figures = report.figures.value_or(DocumentFigures{});
    outcome.output = tasks.front().result;
    return outcome;
}

}  // namespace sapwick::python
