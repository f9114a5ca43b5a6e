// What every rule of the optimizer is handed: the window, the counters, the batch, the
// paragraph defaults of the document and the facts read from its head.
#pragma once

#include <string>
#include <string_view>

#include "optimizer.h"

namespace sapwick {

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
    std::string rebuilt;  // a tag being built anew
    std::string token;    // the source token of a picture
};

struct EngineContext {
    EngineWindow& window;
    TagCounters& counters;
    const BatchContext& batch;
    ParagraphDefaults defaults;
    std::string batchFileName;
    std::string charset;  // as the head declares it; "" for windows-1251 or none
    bool utf8 = false;    // the no-break space is then the two bytes C2 A0
    EngineScratch& scratch;

    FormattingLevel Level() const { return CheckedLevel(window); }
    bool IsMaximum() const { return Level() == FormattingLevel::Maximum; }
    bool IsClean() const { return Level() == FormattingLevel::Clean; }
};

}  // namespace sapwick
