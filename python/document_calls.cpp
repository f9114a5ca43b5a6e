#include "document_calls.h"

#include "batch_plan.h"
#include "document_task.h"
#include "sapwick/files/line_model.h"
#include "sapwick/pipeline/document_pipeline.h"

namespace sapwick::python {

namespace {

// Runs one document through the pipeline every front end uses and words the outcome as the
// command line does, messages starting with shownName.
Outcome Process(DocumentSource source, const DocumentSettings& settings,
                const std::string& shownName) {
    DocumentHooks noHooks;
    DocumentOutcome processed = ProcessDocument(std::move(source), settings, noHooks);
    cli::DocumentReport report = cli::DescribeOutcome(shownName, processed, settings, true);

    Outcome outcome;
    // The warning that the page is not Word's comes first, and is the only one there is.
    auto messages = report.messages.begin();
    if (processed.notWord && messages != report.messages.end()) {
        outcome.warnings.push_back(*messages++);
    }
    if (report.failed) {
        outcome.failure = report.unreadable ? Failure::Unreadable : Failure::Document;
        outcome.errorNumber = processed.errorNumber;
        for (; messages != report.messages.end(); ++messages) {
            outcome.message += (outcome.message.empty() ? "" : "\n") + *messages;
        }
        return outcome;
    }
    outcome.warnings.insert(outcome.warnings.end(), messages, report.messages.end());
    outcome.figures = report.figures.value_or(DocumentFigures{});
    if (settings.storage == ResultStorage::Kept) {
        outcome.text = ApplyLineModel(processed.text);  // the bytes a saved result would have
    } else {
        outcome.output = processed.resultPath;
    }
    return outcome;
}

// Asked of the module, a document is optimized even when it is a result of this program already.
DocumentSettings KeptAt(FormattingLevel level) {
    DocumentSettings settings;
    settings.level = level;
    settings.storage = ResultStorage::Kept;
    settings.checks = DocumentChecks::Open;
    return settings;
}

}  // namespace

Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level) {
    DocumentSource source;
    source.text = ApplyLineModel(bytes);
    return Process(std::move(source), KeptAt(level), "");
}

Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level) {
    return Process(DocumentSource::File(path.parent_path(), path.filename().string()),
                   KeptAt(level), path.string());
}

// An --out-dir batch of one document, planned as the command line plans it, so that a result that
// would replace the document itself is refused the same way.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level) {
    cli::Options options;
    options.level = level;
    options.target = cli::Target::Batch;
    options.batchMode = BatchMode::OtherFolder;
    options.outputFolder = outputFolder;
    // The command line reads "-" as standard input; here it is a file of that name.
    options.files = {path == "-" ? "./-" : path.string()};
    const cli::PlanResult planned = cli::PlanDocuments(options);
    const cli::DocumentTask task = planned.plan->Task(0);
    if (!task.refusal.empty()) {
        Outcome outcome;
        outcome.failure = Failure::Document;
        outcome.message = path.string() + ": " + task.refusal;
        return outcome;
    }
    std::error_code ignored;  // a folder that cannot be made fails as a result not written
    std::filesystem::create_directories(outputFolder, ignored);
    DocumentSettings settings = cli::DocumentSettingsOf(options);
    settings.skipOwnResults = false;
    return Process(task.source, settings, path.string());
}

}  // namespace sapwick::python
