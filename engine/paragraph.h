// Paragraph rewriting: one paragraph element, start tag through "</p>", in its compact form.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "walk_text.h"

namespace sapwick {

enum class ParagraphKind {
    Text,      // visible text
    Image,     // a picture and no text but "&nbsp;"
    OnlyNbsp,  // exactly "&nbsp;"
    Empty,     // nothing, or no closing tag at all
};

ParagraphKind ClassifyParagraph(std::string_view element);

// What the paragraphs of a document reuse, so that they do not cost an allocation each.
struct ParagraphScratch {
    WalkText rest;
    std::string name;
    std::string tag;
};

// Appends to out what element (start tag, content, "</p>") becomes, possibly nothing. The
// element's bytes are the rewriting's to overwrite.
void RewriteParagraph(const EngineContext& context, std::span<char> element,
                      ParagraphScratch& scratch, std::string& out);

}  // namespace sapwick
