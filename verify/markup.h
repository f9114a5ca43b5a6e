// Small readers of HTML markup shared by the checks: comments, tags and their attributes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

// A run of bytes of a text: its 0-based offset and its length.
struct TextRun {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The runs of text outside its comments ("<!--" to the next "-->"), in order. An unclosed
// comment is no comment: the text from it to the end is one more run.
std::vector<TextRun> OutsideComments(std::string_view text);

// The runs of OutsideComments joined.
std::string WithoutComments(std::string_view text);

// One attribute of a start tag: name as written, value without its quotes.
struct Attribute {
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
};

// A start tag ("<" and a letter, up to the next ">") with its name and attributes.
struct StartTag {
    std::string_view text;  // from "<" up to, not including, ">"
    std::string_view name;  // as written
    std::vector<Attribute> attributes;
    // The attribute area holds a token that is neither a plain name nor name=value: text of
    // another value, such as the «height:18.0pt'» of «<tr height:18.0pt'>».
    bool strayText = false;
};

// Reads the start tag whose text (without its ">") is tag.
StartTag ReadStartTag(std::string_view tag);

// Calls visit(StartTag) for each start tag of text outside comments, in order.
template <typename Visit>
void ForEachStartTag(std::string_view text, Visit&& visit) {
    for (const TextRun& run : OutsideComments(text)) {
        const std::string_view part = text.substr(run.offset, run.length);
        for (std::size_t lt = part.find('<'); lt != std::string_view::npos;
             lt = part.find('<', lt + 1)) {
            const std::size_t gt = part.find('>', lt);
            if (gt == std::string_view::npos) break;
            const char first = lt + 1 < part.size() ? part[lt + 1] : '\0';
            if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
                visit(ReadStartTag(part.substr(lt, gt - lt)));
                lt = gt;
            }
        }
    }
}

}  // namespace sapwick::verify
