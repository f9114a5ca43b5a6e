#include "document_words.h"

#include <algorithm>
#include <cstdlib>

#include "body_text.h"
#include "head.h"
#include "markup.h"
#include "text.h"

namespace sapwick::verify {

namespace {

// Bytes on their way to words and, when traced, the body offset that each byte came from, so
// that a word can be found again in the document.
struct TracedText {
    explicit TracedText(bool traced) : traced(traced) {}

    void Append(const TracedText& from, std::size_t at, std::size_t count) {
        count = std::min(count, from.bytes.size() - at);
        bytes.append(from.bytes, at, count);
        if (traced) {
            origins.insert(origins.end(), from.origins.begin() + static_cast<std::ptrdiff_t>(at),
                           from.origins.begin() + static_cast<std::ptrdiff_t>(at + count));
        }
    }
    void Push(char c, std::size_t origin) {
        bytes.push_back(c);
        if (traced) origins.push_back(origin);
    }
    std::size_t OriginOf(std::size_t at) const { return traced ? origins[at] : 0; }

    bool traced;
    std::string bytes;
    std::vector<std::size_t> origins;
};

TracedText BodyBytes(std::string_view body, bool traced) {
    TracedText text(traced);
    text.bytes.assign(body);
    if (traced) {
        text.origins.resize(body.size());
        for (std::size_t i = 0; i < body.size(); ++i)
            text.origins[i] = i;
    }
    return text;
}

TracedText TracedWithoutComments(const TracedText& text) {
    TracedText out(text.traced);
    for (const TextRun& run : OutsideComments(text.bytes))
        out.Append(text, run.offset, run.length);
    return out;
}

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

// What the entity name (the text between "&" and ";") stands for, or "" when a reader sees it
// as written.
std::string DecodedEntity(std::string_view name, bool utf8) {
    std::string out;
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
    }
    return out;
}

// Decodes the entities a reader sees as characters; others stay as written on both sides.
TracedText DecodeEntities(const TracedText& text, bool utf8) {
    TracedText out(text.traced);
    const std::string_view bytes = text.bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '&') {
            out.Push(bytes[i], text.OriginOf(i));
            continue;
        }
        const std::size_t semicolon = bytes.find(';', i);
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out.Push('&', text.OriginOf(i));
            continue;
        }
        const std::string decoded = DecodedEntity(bytes.substr(i + 1, semicolon - i - 1), utf8);
        if (decoded.empty()) {
            out.Append(text, i, semicolon - i + 1);
        } else {
            for (const char c : decoded)
                out.Push(c, text.OriginOf(i));
        }
        i = semicolon;
    }
    return out;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

struct Words {
    std::vector<std::string> texts;
    std::vector<std::size_t> offsets;  // when traced
};

Words SplitIntoWords(std::string_view body, bool utf8, bool traced) {
    const TracedText text = TracedWithoutComments(BodyBytes(body, traced));
    TracedText outside(traced);
    const std::string_view bytes = text.bytes;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t lt = bytes.find('<', i);
        const std::size_t gt = lt == std::string::npos ? lt : bytes.find('>', lt);
        if (gt == std::string::npos) {
            outside.Append(text, i, std::string::npos);
            break;
        }
        // Inline tags join the text around them; block elements stand between words.
        outside.Append(text, i, lt - i);
        if (IsBlockTagAt(bytes, lt)) outside.Push(' ', text.OriginOf(lt));
        i = gt + 1;
    }
    const TracedText decoded = DecodeEntities(outside, utf8);
    const std::string_view characters = decoded.bytes;
    Words words;
    std::string word;
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool noBreak = utf8 ? (characters[i] == '\xC2' && i + 1 < characters.size() &&
                                     characters[i + 1] == '\xA0')
                                  : characters[i] == '\xA0';
        if (IsWhiteSpace(characters[i]) || noBreak) {
            if (noBreak && utf8) ++i;
            if (!word.empty()) {
                words.texts.push_back(std::move(word));
                if (traced) words.offsets.push_back(decoded.OriginOf(wordStart));
            }
            word.clear();
        } else {
            if (word.empty()) wordStart = i;
            word.push_back(characters[i]);
        }
    }
    if (!word.empty()) {
        words.texts.push_back(std::move(word));
        if (traced) words.offsets.push_back(decoded.OriginOf(wordStart));
    }
    return words;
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
    return body.substr(0, std::min(closing, opening));
}

bool HasUtf8NoBreakSpace(std::string_view charset) {
    const std::string lowered = AsciiLower(charset);
    return lowered == "utf-8" || lowered == "unicode";
}

std::string HeadCharset(std::string_view document) {
    std::size_t body = document.find("<body");
    if (body == std::string_view::npos) body = document.find("<BODY");
    return DeclaredCharset(document.substr(0, body));
}

std::vector<std::string> VisibleWords(std::string_view body, bool utf8) {
    return SplitIntoWords(body, utf8, false).texts;
}

std::vector<std::size_t> VisibleWordOffsets(std::string_view body, bool utf8) {
    return SplitIntoWords(body, utf8, true).offsets;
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
        if (start == "<o:" || start == "<v:" || start.substr(0, 2) == "<!") {
            found.push_back(text.substr(lt, 40));
        }
    }
    return found;
}

}  // namespace sapwick::verify
