// Shared pieces of the engine tests: a copier that records instead of copying, and short ways to
// run the optimizer on a body or a single rule with a context of the test's choosing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"
#include "sapwick/optimizer.h"
#include "walk_text.h"

namespace sapwick::testing {

struct CopiedPicture {
    std::string folderPart;
    std::string imageName;
    std::string stem;
    std::string charset;
    bool operator==(const CopiedPicture&) const = default;
};

class RecordingCopier final : public PictureCopier {
  public:
    std::string CopyBatchPicture(const BatchPicture& picture) override {
        copies.push_back({std::string(picture.folderPart), std::string(picture.imageName),
                          std::string(picture.stem), std::string(picture.charset)});
        return std::string(picture.stem);
    }
    void LeaveBatchPicture(const BatchPicture& picture) override {
        left.push_back({std::string(picture.folderPart), std::string(picture.imageName),
                        std::string(picture.stem), std::string(picture.charset)});
    }
    std::vector<CopiedPicture> copies;
    std::vector<CopiedPicture> left;  // told of, not copied: they lead out of the folder
};

inline constexpr FormattingLevel kAllLevels[] = {
    FormattingLevel::Maximum, FormattingLevel::Approximate, FormattingLevel::Clean};

inline const char* LevelName(FormattingLevel level) {
    switch (level) {
        case FormattingLevel::Maximum:
            return "maximum";
        case FormattingLevel::Approximate:
            return "approximate";
        case FormattingLevel::Clean:
            return "clean";
    }
    return "?";
}

// The default head of the tests: p.MsoNormal with font-size 12pt and Times New Roman.
inline constexpr std::string_view kTestHead =
    "<html><head><title>T</title><style>p.MsoNormal\r\n\t{margin:0cm;\r\n\tfont-size:12.0pt;"
    "\r\n\tfont-family:\"Times New Roman\";}</style></head>";

// The optimized document of text, a single document's; result gets the status and the counters
// where it is given.
std::string OptimizeDocumentText(std::string_view text, FormattingLevel level,
                                 OptimizeResult* result = nullptr);

// Only what follows the rebuilt body start line, for a body with the test head.
std::string OptimizeBody(std::string_view body, FormattingLevel level,
                         OptimizeResult* result = nullptr);

// A context for calling single rules, with the test head's defaults.
struct RuleContext {
    explicit RuleContext(FormattingLevel level, PictureStorage pictures = {});
    PictureStorage pictures;
    ProgressCallback progress;
    TagCounters counters;
    EngineScratch scratch;
    EngineContext context;
};

std::string ReadFile(const std::string& path);

// The charset a browser takes from document, as HTML's prescan finds it and written as the
// document writes it: "utf-8" for a UTF-8 byte order mark, else, from the first meta tag outside
// comments that declares one, its charset attribute or the charset in the content of its
// http-equiv=content-type; a UTF-16 label is UTF-8, as HTML reads it in a meta tag (and as a
// UTF-16 file has been read). "" when the document declares none.
std::string BrowserCharset(std::string_view document);

// The charset that the META line of an optimized document names.
std::string MetaCharset(std::string_view optimized);

// The Word corpus: SAPWICK_SOURCE_DIR/../shared/corpus.
std::filesystem::path CorpusFolder();

// The documents that the corpus's MANIFEST.tsv lists (its second column), in its order; none
// where there is no manifest.
std::vector<std::filesystem::path> CorpusDocuments(
    const std::filesystem::path& folder = CorpusFolder());

// What is left of a walk's text, read tag by tag to its end: the text less what went with it.
std::string WalkToTheEnd(WalkText& walk);

}  // namespace sapwick::testing
