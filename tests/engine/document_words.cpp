/*
 * Reduces a body to lists that can be compared, by scanning for angle brackets rather than
 * parsing. BodyOf returns a view into the caller's document, which must outlive it; the other
 * three public functions strip comments into a copy of their own and return strings. In
 * VisibleWords the order matters: tags go first, then entities are decoded, then the text is
 * split. A decoded &lt; is therefore not taken for a tag, and a decoded &nbsp; still parts two
 * words.
 */
#include "document_words.h"

#include <cstdlib>

#include "body_text.h"
#include "text.h"

namespace sapwick::testing {

namespace {

std::string WithoutComments(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t open = text.find("<!--"); open != std::string_view::npos;
         open = text.find("<!--", from)) {
        // From open + 2 the dashes of "<!--" may also be those of the end, so "<!-->" counts as a
        // whole comment.
        const std::size_t close = text.find("-->", open + 2);
        // A comment without an end stays in the text, with all that follows it.
        if (close == std::string_view::npos) break;
        out.append(text.substr(from, open - from));
        from = close + 3;
    }
    out.append(text.substr(from));
    return out;
}

// In UTF-8, 160 becomes C2 A0 (160 >> 6 is 2, the low six bits are 20 hex), the pair VisibleWords
// splits at. In a single-byte text codes below 256 are one byte and larger ones "?".
void AppendCodePoint(std::string& out, unsigned long code, bool utf8) {
    if (!utf8) {
        out.push_back(code == 160 ? '\xA0' : code < 256 ? static_cast<char>(code) : '?');
        return;
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | ((code >> 12) & 0x0F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Decodes the entities a reader sees as characters; others stay as written on both sides.
std::string DecodeEntities(std::string_view text, bool utf8) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t semicolon = text.find(';', i);
        // A name has at most nine characters; with a farther semicolon the "&" is plain text and
        // the scan goes on right behind it.
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view name = text.substr(i + 1, semicolon - i - 1);
        if (name == "nbsp") {
            AppendCodePoint(out, 160, utf8);
        } else if (name == "amp") {
            out.push_back('&');
        } else if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            AppendCodePoint(out, std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10), utf8);
        } else {
            out.append(text.substr(i, semicolon - i + 1));
        }
        // Decoding happens once: "&amp;lt;" gives "&lt;", because the scan resumes after the
        // semicolon and does not reread its output.
        i = semicolon;
    }
    return out;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view BodyOf(std::string_view document) {
    std::size_t start = document.find("<body");
    if (start == std::string_view::npos) start = document.find("<BODY");
    if (start == std::string_view::npos) return {};
    const std::size_t tagEnd = document.find('>', start);
    if (tagEnd == std::string_view::npos) return {};
    std::string_view body = document.substr(tagEnd + 1);
    const std::size_t closing = FindIgnoringCase(body, "</html");
    const std::size_t opening = FindIgnoringCase(body, "<html");
    // The nearer of the two html tags ends the body; npos is the largest size, so a missing one
    // does not shorten it.
    return body.substr(0, std::min(closing, opening));
}

std::vector<std::string> VisibleWords(std::string_view body, bool utf8) {
    const std::string text = WithoutComments(body);
    std::string outside;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t lt = text.find('<', i);
        const std::size_t gt = lt == std::string::npos ? lt : text.find('>', lt);
        // With no further tag, or a "<" that is never closed, the rest is text.
        if (gt == std::string::npos) {
            outside.append(text, i, std::string::npos);
            break;
        }
        // Inline tags join the text around them; block elements stand between words.
        outside.append(text, i, lt - i);
        if (IsBlockTagAt(text, lt)) outside.push_back(' ');
        i = gt + 1;
    }
    const std::string decoded = DecodeEntities(outside, utf8);
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // In UTF-8 the byte A0 alone proves nothing: it also ends D0 A0, a Cyrillic letter. Only
        // C2 before it makes a no-break space, and both bytes are then skipped.
        const bool noBreak =
            utf8 ? (decoded[i] == '\xC2' && i + 1 < decoded.size() && decoded[i + 1] == '\xA0')
                 : decoded[i] == '\xA0';
        if (IsWhiteSpace(decoded[i]) || noBreak) {
            if (noBreak && utf8) ++i;
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word.
            word.clear();
        } else {
            word.push_back(decoded[i]);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> PictureSources(std::string_view body) {
    const std::string text = WithoutComments(body);
    std::vector<std::string> sources;
    for (std::size_t at = FindIgnoringCase(text, "<img"); at != std::string::npos;
         at = FindIgnoringCase(text, "<img", at + 4)) {
        const std::size_t end = text.find('>', at);
        const std::string_view tag =
            std::string_view(text).substr(at, end == std::string::npos ? end : end - at);
        const std::size_t src = FindIgnoringCase(tag, "src=");
        if (src == std::string_view::npos) continue;
        std::string_view value = tag.substr(src + 4);
        if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
            // For "a.gif" in quotes the closing quote is at 6, so 5 characters are taken from 1.
            // Without a closing quote the count is huge and substr stops at the tag's end.
            value = value.substr(1, value.find(value[0], 1) - 1);
        } else {
            value = value.substr(0, value.find_first_of(" >"));
        }
        std::string source(value);
        ReplaceAll(source, "%20", " ");
        sources.push_back(source);
    }
    return sources;
}

std::vector<std::string> OfficeTags(std::string_view body) {
    const std::string text = WithoutComments(body);
    std::vector<std::string> found;
    for (std::size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        const std::string_view start = std::string_view(text).substr(lt, 3);
        // "<!" catches markers such as "<![if ...]>", which are not comments and so survive
        // WithoutComments. Each entry is an excerpt of up to 40 characters, not the exact tag.
        if (start == "<o:" || start == "<v:" || start.substr(0, 2) == "<!") {
            found.push_back(text.substr(lt, 40));
        }
    }
    return found;
}

}  // namespace sapwick::testing
