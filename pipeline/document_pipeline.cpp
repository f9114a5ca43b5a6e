#include "sapwick/pipeline/document_pipeline.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "batch_picture_copier.h"
#include "sapwick/files/document_lock.h"
#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/html_end.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/pipeline/document_checks.h"
#include "sapwick/pipeline/save_with_images.h"
#include "sapwick/pipeline/utf8_result.h"
#include "sapwick/verify/document_check.h"

namespace sapwick {

namespace {

DocumentStatus StatusOf(const FileError& error) {
    if (error.kind == FileError::Kind::TooLarge) return DocumentStatus::TooLarge;
    if (error.kind == FileError::Kind::NotHtml) return DocumentStatus::NotHtml;
    if (error.kind == FileError::Kind::NulByte) return DocumentStatus::NulByte;
    return DocumentStatus::CannotRead;
}

// The stages of one document, each false when the document goes no further.
class Pipeline {
  public:
    // opened: the document as its lock opened it, read without being opened again; nullptr to
    // open it here.
    Pipeline(DocumentSource& source, const DocumentSettings& settings, DocumentHooks& hooks,
             MemoryBudget* budget, const OpenedFile* opened, DocumentOutcome& outcome)
        : source_(source),
          settings_(settings),
          hooks_(hooks),
          budget_(budget),
          opened_(opened),
          outcome_(outcome) {}

    void Run() {
        if (!CheckExistingResult() || !Read() || !Check() || !Optimize() || !Verify()) return;
        Store();
    }

  private:
    bool Stop(DocumentStatus status) {
        outcome_.status = status;
        return false;
    }

    // Where the result goes, when that is known before the document is read.
    std::filesystem::path PlannedResultPath() const {
        if (settings_.storage == ResultStorage::WithPictures) return settings_.resultPath;
        if (settings_.storage != ResultStorage::Batch) return {};
        return BatchResultPath(settings_.batchMode, source_.folder, settings_.outputFolder,
                               source_.name);
    }

    // A result already in place that needs no second run, known before the document is read.
    bool CheckExistingResult() {
        const bool replaced = settings_.storage == ResultStorage::Batch &&
                              settings_.batchMode == BatchMode::ReplaceOriginal;
        if (!settings_.skipUpToDate || replaced || source_.text || source_.standardInput) {
            return true;
        }
        const std::filesystem::path result = PlannedResultPath();
        if (result.empty() || !ResultIsUpToDate(source_.Path(), result)) return true;
        outcome_.resultPath = result;
        return Stop(DocumentStatus::UpToDate);
    }

    // A file at the result's name in the output folder that is not ours stays.
    bool NameIsOurs() {
        // A name the write batch knows free needs no look: asking the folder for a name it
        // lacks waits on its lock while other threads add names to it.
        if (!settings_.keepOtherFiles || settings_.batchMode != BatchMode::OtherFolder ||
            (settings_.writeBatch && settings_.writeBatch->Lacks(outcome_.resultPath)) ||
            LookAtResult(outcome_.resultPath) != ExistingResult::Foreign) {
            return true;
        }
        return Stop(DocumentStatus::NameTaken);
    }

    bool Read() {
        std::string& text = outcome_.text;
        if (source_.text) {
            text = std::move(*source_.text);
            outcome_.bytesRead = text.size();
            if (settings_.verify) input_ = text;
        } else {
            // The HTML test of Open is made as the file is measured, before its text is held.
            ReadOptions options;
            options.onlyHtml = settings_.checks == DocumentChecks::Open;
            // A result is compared with the bytes of the file as read, before the line model:
            // they are held beside the text while it is optimized.
            options.keepBytes = settings_.verify;
            const std::uint64_t copies = kDocumentShares + (settings_.verify ? 1 : 0);
            if (budget_) {
                // What the other documents hold is in the budget, not to be counted twice.
                options.budget = budget_;
                options.sizeLimit = budget_->Size() / copies;
            } else {
                options.sizeLimit = DocumentSizeLimit() * kDocumentShares / copies;
            }
            options.stopRequested = [this] { return hooks_.StopRequested(); };
            TextRead read = source_.bytes           ? ReadTextBytes(*source_.bytes, options)
                            : source_.standardInput ? ReadTextStream(STDIN_FILENO, options)
                            : opened_ ? ReadTextDocument(*opened_, source_.Path(), options)
                                      : ReadTextDocument(source_.Path(), options);
            outcome_.size = read.facts.size;
            outcome_.bytesRead = read.facts.fileBytes;
            if (read.stopped) return Stop(DocumentStatus::Stopped);
            if (!read.Read()) {
                outcome_.error = std::move(read.error);
                if (source_.bytes) outcome_.error->path.clear();  // no file to name
                return Stop(StatusOf(*outcome_.error));
            }
            text = std::move(read.text);
            input_ = std::move(read.bytes);
            outcome_.memory = std::move(read.memory);
        }
        if (!settings_.inputCharset.empty()) {
            // The bytes the result is compared with are read in the same charset.
            DeclareCharset(text, settings_.inputCharset);
            if (settings_.verify) DeclareCharset(input_, settings_.inputCharset);
        }
        outcome_.size = text.size();
        outcome_.figures.bytesBefore = static_cast<std::int64_t>(text.size());
        outcome_.figures.bytesAfter = outcome_.figures.bytesBefore;
        return true;
    }

    bool Check() {
        const std::string& text = outcome_.text;
        if (settings_.checks == DocumentChecks::NotEmpty && text.empty()) {
            return Stop(DocumentStatus::NoText);
        }
        if (settings_.checks == DocumentChecks::Open && !LooksLikeHtml(text)) {
            outcome_.error = FileError::Of(source_.Path(), FileError::Kind::NotHtml);
            return Stop(DocumentStatus::NotHtml);
        }
        if (settings_.skipOwnResults && LooksLikeOwnResult(text)) {
            return Stop(DocumentStatus::AlreadyOptimized);
        }
        outcome_.notWord = settings_.checks == DocumentChecks::Open && !LooksLikeWordDocument(text);
        return true;
    }

    bool Optimize() {
        copier_.emplace(source_.folder, settings_.outputFolder, PictureFolderName(source_.name),
                        outcome_.pictures);
        OptimizeOptions options;
        options.level = settings_.level;
        // Only a batch stored in the output folder takes its pictures along.
        if (settings_.storage == ResultStorage::Batch &&
            settings_.batchMode == BatchMode::OtherFolder && !settings_.outputFolder.empty()) {
            options.pictures = PictureStorage::BatchCopy(*copier_, source_.name);
        }
        options.progress = [this](int position) { hooks_.SetProgress(position); };
        const OptimizeResult result = OptimizeDocument(outcome_.text, options);
        if (result.status == OptimizeStatus::NoBody) return Stop(DocumentStatus::NoBody);
        outcome_.figures.bytesAfter = static_cast<std::int64_t>(outcome_.text.size());
        outcome_.figures.tagsBefore = result.tagsBefore;
        outcome_.figures.tagsAfter = result.tagsAfter;
        return true;
    }

    // The result against the document, before anything of it is stored.
    bool Verify() {
        if (!settings_.verify) return true;
        verify::DocumentCheck check = verify::CompareDocuments(input_, outcome_.text);
        if (!check.Passed()) {
            outcome_.charset = DocumentCharset(input_);
            outcome_.check = std::move(check);
        }
        std::string().swap(input_);
        return !outcome_.check || Stop(DocumentStatus::CheckFailed);
    }

    // The text in the charset it is stored in; false when it cannot be written so.
    bool Encode(std::string& text) {
        if (settings_.charset != ResultCharset::Utf8) return true;
        outcome_.notUtf8 = ConvertResultToUtf8(text);
        return !outcome_.notUtf8 || Stop(DocumentStatus::NotConverted);
    }

    void Store() {
        switch (settings_.storage) {
            case ResultStorage::Kept:
                Encode(outcome_.text);
                return;
            case ResultStorage::StandardOutput:
                if (!Encode(outcome_.text)) return;
                // A piece at a time: a large result is not held twice.
                if (!StreamLineModel(outcome_.text, [this](std::string_view piece) {
                        outcome_.error = WriteAll(STDOUT_FILENO, piece);
                        outcome_.bytesWritten += piece.size();
                        return !outcome_.error;
                    })) {
                    outcome_.status = DocumentStatus::NotWritten;
                }
                return;
            case ResultStorage::WithPictures:
                return StoreWithPictures(settings_.resultPath);
            case ResultStorage::Batch:
                break;
        }
        if (settings_.batchMode == BatchMode::AskEachFile) {
            const std::optional<std::filesystem::path> path = hooks_.AskResultPath(source_.name);
            if (!path) {
                outcome_.status = DocumentStatus::NotStored;
                return;
            }
            return StoreWithPictures(*path);
        }
        outcome_.resultPath = PlannedResultPath();
        // The folder last: a document that fails before it is written makes none.
        if (!NameIsOurs() || !Encode(outcome_.text) || !MakeOutputFolder()) return;
        // The pictures first, the page last, as SaveDocumentWithPictures stores them; in a write
        // batch, the batch keeps that order.
        const std::shared_ptr<WriteGroup> group =
            settings_.writeBatch ? settings_.writeBatch->NewGroup() : nullptr;
        FileWriter writer;
        outcome_.error = writer.Open(outcome_.resultPath, group.get());
        if (!outcome_.error) {
            outcome_.bytesWritten = WriteText(writer, outcome_.text);
            if (!writer.Failed()) copier_->CopyPictures(group.get());
            outcome_.error = writer.Commit();
        }
        if (outcome_.error) {
            if (group) group->Discard();
            copier_->TakeBack();
            outcome_.status = DocumentStatus::NotWritten;
            return;
        }
        if (group && group->Any()) outcome_.writes = group;
    }

    bool MakeOutputFolder() {
        if (!settings_.makeOutputFolder || settings_.batchMode != BatchMode::OtherFolder) {
            return true;
        }
        std::error_code code;
        std::filesystem::create_directories(settings_.outputFolder, code);
        if (!code) return true;
        outcome_.error = FileError::System(settings_.outputFolder, code.value());
        outcome_.folderNotMade = true;
        return Stop(DocumentStatus::NotWritten);
    }

    void StoreWithPictures(const std::filesystem::path& path) {
        outcome_.resultPath = path;
        bool encoded = true;
        SaveResult saved =
            SaveDocumentWithPictures(outcome_.text, path, source_.folder,
                                     [&](std::string& text) { return encoded = Encode(text); });
        if (!encoded) return;
        if (!saved.documentWritten) {
            outcome_.status = DocumentStatus::NotWritten;
            outcome_.error = std::move(saved.problems.front());
            return;
        }
        outcome_.bytesWritten = saved.bytesWritten;
        std::vector<FileError>& notWritten = outcome_.pictures.notWritten;
        notWritten.insert(notWritten.end(), saved.problems.begin(), saved.problems.end());
        outcome_.pictures.skipped = std::move(saved.skippedPictures);
        outcome_.pictures.copied = saved.picturesCopied;
    }

    DocumentSource& source_;
    const DocumentSettings& settings_;
    DocumentHooks& hooks_;
    MemoryBudget* budget_;
    const OpenedFile* opened_;
    DocumentOutcome& outcome_;
    std::string input_;  // the document as read, while the result is compared with it
    std::optional<FolderPictureCopier> copier_;  // the pictures of a result in another folder
};

// The length of a document that did not fit into memory: as far as it was read, else as the
// file system gives it.
std::uintmax_t DocumentLength(const DocumentSource& source, std::uintmax_t known) {
    if (source.bytes) return source.bytes->size();
    if (known != 0 || source.standardInput) return known;
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(source.Path(), code);
    return code ? 0 : size;
}

}  // namespace

DocumentOutcome ProcessDocument(DocumentSource source, const DocumentSettings& settings,
                                DocumentHooks& hooks, MemoryBudget* budget) {
    DocumentOutcome outcome;
    if (source.text) outcome.size = source.text->size();
    try {
        std::shared_ptr<DocumentLock> lock;
        if (settings.lockDocument && !source.standardInput && !source.text && !source.bytes) {
            const bool replaced = settings.storage == ResultStorage::Batch &&
                                  settings.batchMode == BatchMode::ReplaceOriginal;
            lock = std::make_shared<DocumentLock>(
                source.Path(), replaced ? DocumentLock::Use::Replace : DocumentLock::Use::Read);
            if (lock->GetState() == DocumentLock::State::HeldElsewhere) {
                outcome.status = DocumentStatus::InUse;
                return outcome;
            }
        }
        Pipeline(source, settings, hooks, budget, lock ? lock->Opened() : nullptr, outcome).Run();
        if (outcome.writes) {
            // The document stays locked until its result has its name; what is written needs
            // neither the text nor its memory any more.
            if (lock) outcome.writes->Keep(std::move(lock));
            std::string().swap(outcome.text);
            outcome.memory = {};
            settings.writeBatch->Submit(outcome.writes);
        }
    } catch (const std::bad_alloc&) {
        // What was held of the document goes first, so that the report can be made.
        std::string().swap(outcome.text);
        source.text.reset();
        const std::uintmax_t size = DocumentLength(source, outcome.size);
        outcome = DocumentOutcome{};
        outcome.status = DocumentStatus::TooLarge;
        outcome.size = size;
        outcome.error = DocumentTooLarge(
            source.standardInput || source.bytes ? std::filesystem::path() : source.Path(), size);
    }
    return outcome;
}

void SettleOutcome(DocumentOutcome& outcome) {
    if (!outcome.writes) return;
    for (const WriteGroup::Failure& failure : outcome.writes->Wait()) {
        if (failure.order == WriteGroup::Order::First) {
            outcome.pictures.NoteNotWritten(failure.error);
        } else {
            outcome.status = DocumentStatus::NotWritten;
            outcome.error = failure.error;
        }
    }
    outcome.writes.reset();
}

}  // namespace sapwick
