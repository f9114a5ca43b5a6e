// Paragraph rewriting: one paragraph element, start tag through "</p>", in its compact form.
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "scan_text.h"

namespace sapwick {

// 3 visible text, 1 an image and no text but "&nbsp;", 0 exactly "&nbsp;", -1 nothing (or no
// closing tag at all).
int ClassifyParagraph(std::string_view element);

// Reusable buffers of the paragraph walk, so that a document's paragraphs share one set.
struct ParagraphScratch {
    ScanText rest;
    std::string out;
    std::string tag;
    std::string before;
};

// element (start tag, content, "</p>") becomes the rewritten paragraph, possibly "".
void RewriteParagraph(const EngineContext& context, std::string& element,
                      ParagraphScratch& scratch);

}  // namespace sapwick
