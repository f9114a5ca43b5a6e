// The engine as the web module's plain C functions: bytes in, bytes and figures out, no file
// system. Each call returns a record that JavaScript reads by index (web/engine.js names the
// fields) and then frees, so that no C++ type crosses the boundary.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/text_decoder.h"
#include "sapwick/pipeline/batch_rules.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/pipeline/memory_document.h"
#include "sapwick/pipeline/save_with_images.h"
#include "sapwick/verify/document_check.h"

namespace {

using namespace sapwick;

struct Record {
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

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

// The documents of a batch in the page: each chosen file once, its result at its place in the
// .zip, laid out as --out-dir stores them.
class ZipBatch final : public BatchDocuments {
  public:
    explicit ZipBatch(std::vector<std::filesystem::path> results) : results_(std::move(results)) {}
    std::size_t Size() const override { return results_.size(); }
    std::optional<FileIdentity> Identity(std::size_t i) const override {
        return FileIdentity{0, static_cast<ino_t>(i + 1)};
    }
    std::filesystem::path ResultPath(std::size_t i) const override { return results_[i]; }

  private:
    std::vector<std::filesystem::path> results_;
};

}  // namespace

extern "C" {

// Room for bytes handed in from JavaScript.
char* sapwick_alloc(std::size_t size) {
    return new char[size == 0 ? 1 : size];
}
void sapwick_dealloc(char* bytes) {
    delete[] bytes;
}

// level: 0 maximum, 1 approximate, 2 clean. Fields: numbers = status, bytes before, bytes after,
// tags before, tags after, not Word, picture count; texts = data, reason, charset, then source
// and target of each picture.
Record* sapwick_optimize(const char* bytes, std::size_t size, int level, const char* name,
                         std::size_t nameSize, int skipOwnResults, int progress) {
    MemoryOptions options;
    options.level = LevelOf(level);
    options.name.assign(name, nameSize);
    options.skipOwnResults = skipOwnResults != 0;
    if (progress != 0) options.progress = ReportProgress;
    MemoryOutcome outcome = OptimizeFromMemory(std::string_view(bytes, size), options);
    auto* record = new Record;
    const DocumentFigures& figures = outcome.figures;
    record->numbers = {
        static_cast<double>(outcome.status),         static_cast<double>(figures.bytesBefore),
        static_cast<double>(figures.bytesAfter),     static_cast<double>(figures.tagsBefore),
        static_cast<double>(figures.tagsAfter),      outcome.notWord ? 1.0 : 0.0,
        static_cast<double>(outcome.pictures.size())};
    record->texts = {std::move(outcome.text), std::move(outcome.reason), outcome.charset};
    for (ListedPicture& picture : outcome.pictures) {
        record->texts.push_back(std::move(picture.source));
        record->texts.push_back(std::move(picture.target));
    }
    return record;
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
    const auto shown = [&](std::string_view bytes) {
        return DocumentToDisplayText(bytes, charset);
    };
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
    for (const std::string& picture : check.lostPictures)
        record->texts.push_back(shown(picture));
    return record;
}

// The picture folder of a result stored under name. Fields: texts = the folder's name.
Record* sapwick_picture_folder(const char* name, std::size_t nameSize) {
    return new Record{{}, {PictureFolderName(std::string(name, nameSize))}};
}

// The batch rules over the results of a batch, their paths in the .zip joined by NUL bytes.
// Fields: numbers = refusal, the document it names, for each result in turn (refusal 0 is
// none, 4 a picture folder shared); texts = the folder of each result's pictures.
Record* sapwick_check_batch(const char* paths, std::size_t size) {
    std::vector<std::filesystem::path> results;
    for (std::string_view rest(paths, size); !rest.empty();) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        results.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const std::vector<BatchRuling> rulings =
        CheckBatch(ZipBatch(results), RulesOf(BatchMode::OtherFolder));
    auto* record = new Record;
    for (std::size_t i = 0; i < rulings.size(); ++i) {
        record->numbers.push_back(static_cast<double>(rulings[i].refusal));
        record->numbers.push_back(static_cast<double>(rulings[i].other));
        record->texts.push_back(PictureFolderOf(results[i]).generic_string());
    }
    return record;
}

double sapwick_number(const Record* record, std::size_t index) {
    return record->numbers[index];
}
const char* sapwick_text(const Record* record, std::size_t index) {
    return record->texts[index].data();
}
std::size_t sapwick_text_size(const Record* record, std::size_t index) {
    return record->texts[index].size();
}
void sapwick_free(Record* record) {
    delete record;
}

}  // extern "C"
