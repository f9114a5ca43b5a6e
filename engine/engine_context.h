// What every rule of the optimizer is handed: the options of the run, the counters, the
// paragraph defaults of the document and the facts read from its head.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "paragraph_memo.h"
#include "sapwick/optimizer.h"
#include "style_memo.h"

namespace sapwick {

// The two tag counters of the statistics; the rules only add to them.
struct TagCounters {
    std::int64_t tagsBefore = 0;
    std::int64_t tagsAfter = 0;
};

// The four declarations taken from the document's p.MsoNormal rule, as the head writes them.
struct ParagraphDefaults {
    std::string fontSize;
    std::string fontFamily;
    std::string marginLeft;
    std::string textIndent;
};

// Buffers that the rules reuse from tag to tag, so that a document does not cost an allocation
// per tag. Each has one user at a time.
struct EngineScratch {
    // The paragraph memo may hold memoBytes (none by default).
    explicit EngineScratch(std::size_t memoBytes = 0) : paragraphs(memoBytes) {}

    std::string rebuilt;       // a tag being built anew
    std::string token;         // the source token of a picture
    StyleMemo styles;          // what the style filter made of the start tags it met last
    std::string memoKey;       // a start tag as it stood, before it was lowered
    ParagraphMemo paragraphs;  // what the paragraph rules made of the short paragraphs met last
    std::string paragraphKey;  // a paragraph as it stood, before it was rewritten
    // The pictures rewritten so far: a paragraph that holds one is not looked up, since its
    // picture is copied (or named as left behind) each time.
    std::size_t picturesRewritten = 0;
};

struct EngineContext {
    EngineContext(FormattingLevel level, const PictureStorage& pictures,
                  const ProgressCallback& progress, TagCounters& counters, EngineScratch& scratch)
        : level(level),
          pictures(pictures),
          progress(progress),
          counters(counters),
          scratch(scratch) {}

    FormattingLevel level;
    const PictureStorage& pictures;
    const ProgressCallback& progress;
    TagCounters& counters;
    EngineScratch& scratch;
    ParagraphDefaults defaults;
    std::string charset;  // as the head declares it; "" for windows-1251 or none
    bool utf8 = false;    // the no-break space is then the two bytes C2 A0

    bool IsMaximum() const { return level == FormattingLevel::Maximum; }
    bool IsClean() const { return level == FormattingLevel::Clean; }
};

}  // namespace sapwick
