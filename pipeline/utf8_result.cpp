/*
 * Converts a document held in memory to UTF-8 and makes its head declare that. The bytes are
 * decoded under the charset the document still names, so the declaration is changed afterwards, in
 * the converted copy, and the caller's text is assigned only once everything has succeeded.
 */
#include "sapwick/pipeline/utf8_result.h"

#include <cstdio>

#include "sapwick/document_facts.h"
#include "sapwick/pipeline/code_page.h"

namespace sapwick {

namespace {

constexpr std::string_view kUtf8 = "utf-8";

// Points the head's charset declaration at UTF-8, or adds the META line after "<head>" to a
// head that has none.
void DeclareUtf8(std::string& text) {
    // Offsets found in head index text below, so the view must begin at text's first byte.
    const std::string_view head = HeadOf(text);
    const std::size_t declared = FindIgnoringCase(head, "charset=");
    if (declared != std::string_view::npos) {
        const std::size_t value = declared + 8;
        const std::size_t end = head.find_first_of("\"' ;>", value);
        text.replace(value, (end == std::string_view::npos ? head.size() : end) - value, kUtf8);
        return;
    }
    const std::size_t open = FindIgnoringCase(head, "<head>");
    if (open == std::string_view::npos) return;
    std::size_t after = open + 6;
    // Skipping the line break puts the META on its own line.
    if (head.substr(after, 2) == "\r\n") after += 2;
    text.insert(after, "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n");
}

}  // namespace

std::optional<Utf8Failure> ConvertResultToUtf8(std::string& text) {
    const std::string charset = DocumentCharset(text);
    Utf8Conversion converted = DocumentToUtf8(text, charset);
    const std::string shownCharset = charset.empty() ? "windows-1251" : charset;
    if (!converted.knownCharset) return Utf8Failure{shownCharset, 0, 0};
    if (converted.failedAt) {
        const std::size_t at = *converted.failedAt;
        // The position counts from one: offset 0 is reported as 1. The cast keeps bytes above 127
        // from turning negative.
        return Utf8Failure{shownCharset, at + 1, static_cast<unsigned char>(text[at])};
    }
    DeclareUtf8(converted.text);
    text = std::move(converted.text);
    return std::nullopt;
}

}  // namespace sapwick
