// Shared pieces of the engine tests: a window whose menu checks are set by the test, a copier
// that records instead of copying, and short ways to run the optimizer on a body.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"
#include "optimizer.h"
#include "walk_text.h"

namespace sapwick::testing {

class TestWindow final : public EngineWindow {
  public:
    explicit TestWindow(FormattingLevel level = FormattingLevel::Approximate,
                        int batchModeItem = menu_item::kReplaceOriginal)
        : level_(level), batchModeItem_(batchModeItem) {}

    bool IsChecked(int menuItem) const override {
        if (menuItem == menu_item::kMaximum) return level_ == FormattingLevel::Maximum;
        if (menuItem == menu_item::kApproximate) return level_ == FormattingLevel::Approximate;
        if (menuItem == menu_item::kClean) return level_ == FormattingLevel::Clean;
        return menuItem == batchModeItem_;
    }
    void SetProgress(int position) override { progress.push_back(position); }
    void ShowNotice(EngineNotice notice) override { notices.push_back(notice); }

    void SetLevel(FormattingLevel level) { level_ = level; }

    std::vector<int> progress;
    std::vector<EngineNotice> notices;

  private:
    FormattingLevel level_;
    int batchModeItem_;
};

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
    std::vector<CopiedPicture> copies;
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

// The optimized document of head + "<body>" + body + "</body></html>".
std::string OptimizeDocumentText(std::string_view text, FormattingLevel level,
                                 TagCounters* counters = nullptr);

// Only what follows the rebuilt body start line, for a body with the test head.
std::string OptimizeBody(std::string_view body, FormattingLevel level,
                         TagCounters* counters = nullptr);

// A context for calling single rules, with the test head's defaults.
struct RuleContext {
    explicit RuleContext(FormattingLevel level, BatchContext batchContext = {},
                         std::string fileName = "");
    TestWindow window;
    TagCounters counters;
    BatchContext batch;
    EngineScratch scratch;
    EngineContext context;
};

std::string ReadFile(const std::string& path);

// The Word corpus: SAPWICK_SOURCE_DIR/../shared/corpus.
std::filesystem::path CorpusFolder();

// The documents that the corpus's MANIFEST.tsv lists (its second column), in its order; none
// where there is no manifest.
std::vector<std::filesystem::path> CorpusDocuments(
    const std::filesystem::path& folder = CorpusFolder());

// What is left of a walk's text, read tag by tag to its end: the text less what went with it.
std::string WalkToTheEnd(WalkText& walk);

}  // namespace sapwick::testing
