/*
 * Finds the body and charset of a document, and gives the words, word offsets and pictures of a
 * body as plain lists by running a BodyReading over it. Those last three take the whole text
 * passed as the body, so a caller with a document cuts it with BodyOf first.
 */
#include "sapwick/verify/document_words.h"

#include "body_reading.h"
#include "markup.h"
#include "sapwick/document_facts.h"

namespace sapwick::verify {

// The view starts after the first ">" from the body tag on; a tag that is never closed counts as
// no body.
std::string_view AfterBodyStartTag(std::string_view document) {
    const std::size_t start = BodyStart(document);
    if (start == std::string_view::npos) return {};
    const std::size_t tagEnd = document.find('>', start);
    if (tagEnd == std::string_view::npos) return {};
    return document.substr(tagEnd + 1);
}

std::string_view BodyOf(std::string_view document) {
    return BeforeHtmlTag(AfterBodyStartTag(document));
}

bool IsUtf8Document(std::string_view document) {
    // The charset the optimizer writes the result in, the same head read the same way.
    return AsciiLower(EffectiveCharset(HeadOf(document))) == "utf-8";
}

std::string HeadCharset(std::string_view document) {
    return DeclaredCharset(HeadOf(document));
}

std::vector<std::string> VisibleWords(std::string_view body, bool utf8) {
    const BodyReading reading(body, utf8);
    const std::vector<std::string_view> words = reading.Words();
    // Copied into strings because the views point into reading, which ends with this function.
    return {words.begin(), words.end()};
}

std::vector<std::size_t> VisibleWordOffsets(std::string_view body, bool utf8) {
    // Traced, as OffsetOf needs it.
    const BodyReading reading(body, utf8, true);
    std::vector<std::size_t> offsets;
    for (const std::string_view word : reading.Words())
        offsets.push_back(reading.OffsetOf(word));
    return offsets;
}

std::vector<std::string> PictureSources(std::string_view body) {
    return BodyReading(body, false).PictureSources();
}

}  // namespace sapwick::verify
