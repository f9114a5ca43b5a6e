// The engine as the web module's plain C functions: bytes in, bytes and figures out, no file
// system. Each call returns a record that JavaScript reads by index (web/engine.js names the
// fields) and then frees, so that no C++ type crosses the boundary.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "batch_picture_copier.h"
#include "code_page.h"
#include "document_check.h"
#include "document_checks.h"
#include "fixed_engine_window.h"
#include "line_model.h"
#include "picture_references.h"
#include "save_with_images.h"
#include "text_decoder.h"
#include "text_file.h"

namespace {

using namespace sapwick;

struct Record {
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

// What became of a document; the same numbers in web/engine.js.
enum class Status { Optimized = 0, NotDecodable, NotHtml, NoBody, AlreadyOptimized };

// The progress bar of the page, 0 to 25; the module imports it from JavaScript.
extern "C" __attribute__((import_module("env"), import_name("sapwick_progress"))) void
ReportProgress(int position);

FormattingLevel LevelOf(int level) {
    switch (level) {
        case 0:
            return FormattingLevel::Maximum;
        case 2:
            return FormattingLevel::Clean;
        default:
            return FormattingLevel::Approximate;
    }
}

std::string Native(const std::filesystem::path& path) { return path.generic_string(); }

// Optimized as `sapwick-cli` optimizes a file read from disk. Without a name the result is what
// it writes to standard output; with one, what `--out-dir` stores for a file of that name, its
// picture references pointed at the picture folder named after it.
Record* Optimize(std::string_view bytes, FormattingLevel level, const std::string& name,
                 bool skipOwnResults, bool progress) {
    auto* record = new Record;
    DecodedText read = DecodeText(bytes);
    std::string& text = read.text;
    Status status = Status::Optimized;
    std::string reason;
    bool notWord = false;
    std::string charset;  // the one the document declares, "" for windows-1251
    const double bytesBefore = static_cast<double>(text.size());
    TagCounters counters;
    std::vector<std::pair<std::string, std::string>> pictures;  // source, target

    if (!read.decoded) {
        status = Status::NotDecodable;
        reason = read.reason;
    } else if (!LooksLikeHtml(text)) {
        status = Status::NotHtml;
        TextFacts facts;
        facts.nulLine = read.nulLine;
        reason = NotHtmlReason(facts);
    } else if (skipOwnResults && LooksLikeOwnResult(text)) {
        status = Status::AlreadyOptimized;
        reason = "already optimized, left as it is";
    } else {
        notWord = !LooksLikeWordDocument(text);
        charset = DocumentCharset(text);
        const bool batch = !name.empty();
        PictureProblems problems;
        const std::string folderName = batch ? PictureFolderName(name) : std::string();
        FolderPictureCopier copier("", "", folderName, problems);
        const BatchContext context = batch ? BatchContext{false, true, &copier} : BatchContext{};
        FixedEngineWindow engineWindow(
            level, batch ? BatchMode::OtherFolder : BatchMode::ReplaceOriginal,
            progress ? FixedEngineWindow::ProgressSink(ReportProgress) : nullptr);
        OptimizeDocument(engineWindow, counters, context, text, name);
        if (engineWindow.NoBody()) {
            status = Status::NoBody;
            reason = "no <body> tag: nothing to optimize";
        } else if (batch) {
            for (const std::filesystem::path& source : copier.Noted()) {
                pictures.emplace_back(Native(source),
                                      Native(std::filesystem::path(folderName) / source.filename()));
            }
        } else {
            for (const PictureReference& picture : PointReferencesAt(text, "", charset).pictures) {
                const std::string source = Native(picture.folderPart / picture.imageName);
                pictures.emplace_back(source, source);
            }
        }
    }
    const bool optimized = status == Status::Optimized;
    record->numbers = {static_cast<double>(status),
                       bytesBefore,
                       optimized ? static_cast<double>(text.size()) : bytesBefore,
                       static_cast<double>(counters.tagsBefore),
                       static_cast<double>(counters.tagsAfter),
                       notWord ? 1.0 : 0.0,
                       static_cast<double>(pictures.size())};
    record->texts = {optimized ? ApplyLineModel(text) : std::string(), reason, charset};
    for (auto& [source, target] : pictures) {
        record->texts.push_back(std::move(source));
        record->texts.push_back(std::move(target));
    }
    return record;
}

}  // namespace

extern "C" {

// Room for bytes handed in from JavaScript.
char* sapwick_alloc(std::size_t size) { return new char[size == 0 ? 1 : size]; }
void sapwick_dealloc(char* bytes) { delete[] bytes; }

// level: 0 maximum, 1 approximate, 2 clean. Fields: numbers = status, bytes before, bytes after,
// tags before, tags after, not Word, picture count; texts = data, reason, charset, then source
// and target of each picture.
Record* sapwick_optimize(const char* bytes, std::size_t size, int level, const char* name,
                         std::size_t nameSize, int skipOwnResults, int progress) {
    return Optimize(std::string_view(bytes, size), LevelOf(level), std::string(name, nameSize),
                    skipOwnResults != 0, progress != 0);
}

// The check `--verify` makes of a result against its document, both as bytes of files. Fields:
// numbers = passed, words changed, first change byte, broken links, lost tables, rows, cells,
// line breaks, stray text tags, lost picture count; texts = summary, words before, words after,
// first broken link, first stray tag, then each lost picture (all as UTF-8 text).
Record* sapwick_verify(const char* input, std::size_t inputSize, const char* result,
                       std::size_t resultSize) {
    const std::string document = DecodeText(std::string_view(input, inputSize)).text;
    const std::string optimized = DecodeText(std::string_view(result, resultSize)).text;
    const verify::DocumentCheck check = verify::CompareDocuments(document, optimized);
    const std::string charset = DocumentCharset(document);
    const auto shown = [&](std::string_view bytes) { return DocumentToDisplayText(bytes, charset); };
    auto* record = new Record;
    record->numbers = {check.Passed() ? 1.0 : 0.0,
                       static_cast<double>(check.words.changed),
                       static_cast<double>(check.firstChangeByte),
                       static_cast<double>(check.brokenLinks),
                       static_cast<double>(check.lostTables),
                       static_cast<double>(check.lostRows),
                       static_cast<double>(check.lostCells),
                       static_cast<double>(check.lostLineBreaks),
                       static_cast<double>(check.strayTextTags),
                       static_cast<double>(check.lostPictures.size())};
    record->texts = {shown(verify::Summary(check)), shown(check.words.before),
                     shown(check.words.after), shown(check.firstBrokenLink),
                     shown(check.firstStrayTextTag)};
    for (const std::string& picture : check.lostPictures) record->texts.push_back(shown(picture));
    return record;
}

// The picture folder of a result stored under name. Fields: texts = the folder's name.
Record* sapwick_picture_folder(const char* name, std::size_t nameSize) {
    return new Record{{}, {PictureFolderName(std::string(name, nameSize))}};
}

double sapwick_number(const Record* record, std::size_t index) { return record->numbers[index]; }
const char* sapwick_text(const Record* record, std::size_t index) {
    return record->texts[index].data();
}
std::size_t sapwick_text_size(const Record* record, std::size_t index) {
    return record->texts[index].size();
}
void sapwick_free(Record* record) { delete record; }

}  // extern "C"
