/*
 * Runs the optimizer on strings for the tests and reads its output back with separate, simple
 * parsers. OptimizeBody wraps a fragment in the test head and passes it through
 * OptimizeDocumentText, so both take the same path through OptimizeDocument. BrowserCharset finds
 * the encoding a browser would take from a document, going through the meta tags with the
 * attribute and value readers above it, while MetaCharset looks for one exact spelling of the tag.
 * The remaining functions supply a rule context, the corpus files and the text of a finished walk.
 */
#include "engine_fixture.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace sapwick::testing {

// Works on a copy, because OptimizeDocument rewrites its string in place. The counts are handed
// out only when result is not null.
std::string OptimizeDocumentText(std::string_view text, FormattingLevel level,
                                 OptimizeResult* result) {
    OptimizeOptions options;
    options.level = level;
    std::string document(text);
    const OptimizeResult optimized = OptimizeDocument(document, options);
    if (result) *result = optimized;
    return document;
}

// Returns what follows "<body>\r\n", whose 8 characters are the 8 skipped below. When that exact
// text is not in the output, the whole document comes back, so a failed comparison shows
// everything.
std::string OptimizeBody(std::string_view body, FormattingLevel level, OptimizeResult* counts) {
    std::string text(kTestHead);
    text.append("<body>").append(body);
    std::string result = OptimizeDocumentText(text, level, counts);
    const std::size_t start = result.find("<body>\r\n");
    return start == std::string::npos ? result : result.substr(start + 8);
}

// Members are initialized in the order of their declaration, not of this list, and context is
// built from the others. The defaults stand for a document in 12 point Times New Roman, with the
// last two left empty.
RuleContext::RuleContext(FormattingLevel level, PictureStorage storage)
    : pictures(std::move(storage)), context(level, pictures, progress, counters, scratch) {
    context.defaults =
        ParagraphDefaults{"font-size:12.0pt", "font-family:\"Times New Roman\"", "", ""};
}

std::filesystem::path CorpusFolder() {
    return std::filesystem::path(SAPWICK_SOURCE_DIR) / ".." / "shared" / "corpus";
}

// Takes the path from the second tab-separated column: "a\tb\tc" has tabs at 1 and 3 and gives
// "b". A line with fewer than two tabs is skipped. A manifest that can't be opened gives an empty
// list, not an error.
std::vector<std::filesystem::path> CorpusDocuments(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> documents;
    std::ifstream manifest(folder / "MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line);  // the column names
    while (std::getline(manifest, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        documents.push_back(folder / line.substr(first + 1, second - first - 1));
    }
    return documents;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps each "\r\n" as it is on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

bool IsHtmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Changes ASCII capitals only, byte for byte, so an offset found in the lowered text is valid in
// the original too.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return lowered;
}

// The value that starts at at: a quoted one up to its quote, else up to a blank or ">" (or,
// for the charset in a content attribute, a ";").
std::string_view ValueAt(std::string_view text, std::size_t at, bool inContent = false) {
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        // Without a closing quote the value runs to the end of text.
        const std::size_t close = text.find(text[at], at + 1);
        return text.substr(at + 1, close == std::string_view::npos ? close : close - at - 1);
    }
    std::size_t end = at;
    while (end < text.size() && !IsHtmlBlank(text[end]) && text[end] != '>' &&
           !(inContent && text[end] == ';'))
        ++end;
    return text.substr(at, end - at);
}

// The value of the attribute name in tag (from its "<" up to its ">"), read attribute by
// attribute as HTML does; nullopt when the tag has none.
std::optional<std::string_view> AttributeOf(std::string_view tag, std::string_view name) {
    // Starts behind the "<". The first attribute of a name wins, and one without "=" gives an
    // empty value, which differs from nullopt.
    std::size_t at = 1;
    while (at < tag.size() && !IsHtmlBlank(tag[at]))  // the tag's own name
        ++at;
    while (at < tag.size()) {
        while (at < tag.size() && (IsHtmlBlank(tag[at]) || tag[at] == '/'))
            ++at;
        const std::size_t nameStart = at;
        while (at < tag.size() && !IsHtmlBlank(tag[at]) && tag[at] != '=' && tag[at] != '/')
            ++at;
        const std::string found = Lowered(tag.substr(nameStart, at - nameStart));
        while (at < tag.size() && IsHtmlBlank(tag[at]))
            ++at;
        std::string_view value;
        if (at < tag.size() && tag[at] == '=') {
            ++at;
            while (at < tag.size() && IsHtmlBlank(tag[at]))
                ++at;
            value = ValueAt(tag, at);
            const bool quoted = at < tag.size() && (tag[at] == '"' || tag[at] == '\'');
            // The value comes without its quotes, so they are added here: "utf-8" in quotes moves
            // at by 5 + 2. After an unclosed quote at lands one past the end, which ends the loop.
            at += value.size() + (quoted ? 2 : 0);
        }
        if (found == name) return value;
        if (nameStart == at) ++at;
    }
    return std::nullopt;
}

// The charset in a content attribute: after "charset", blanks, "=" and blanks.
std::string_view CharsetInContent(std::string_view content) {
    const std::string lowered = Lowered(content);
    for (std::size_t at = lowered.find("charset"); at != std::string::npos;
         at = lowered.find("charset", at + 1)) {
        std::size_t next = at + 7;
        while (next < lowered.size() && IsHtmlBlank(lowered[next]))
            ++next;
        // A "charset" without "=" behind it is passed over and the search goes on.
        if (next >= lowered.size() || lowered[next] != '=') continue;
        ++next;
        while (next < lowered.size() && IsHtmlBlank(lowered[next]))
            ++next;
        // Reads from content, not lowered, so the label keeps its case. In "text/html;
        // charset=koi8-r; x" the value ends at the second ";".
        return ValueAt(content, next, true);
    }
    return {};
}

// A meta tag that could be read byte by byte can't stand in UTF-16 text, so browsers take such a
// label as UTF-8. Other labels come back with their case unchanged.
std::string AsBrowserReadsIt(std::string_view label) {
    const std::string lowered = Lowered(label);
    if (lowered == "unicode" || lowered == "utf-16" || lowered == "utf-16le" ||
        lowered == "utf-16be" || lowered == "ucs-2") {
        return "utf-8";
    }
    return std::string(label);
}

}  // namespace

std::string BrowserCharset(std::string_view document) {
    // A UTF-8 byte order mark outranks any meta tag.
    if (document.starts_with("\xEF\xBB\xBF")) return "utf-8";
    const std::string lowered = Lowered(document);
    for (std::size_t lt = lowered.find('<'); lt != std::string::npos;
         lt = lowered.find('<', lt + 1)) {
        if (lowered.compare(lt, 4, "<!--") == 0) {  // the prescan skips comments
            // Moves lt to the comment's end, so a "<meta" inside it is not seen. A comment that
            // never closes ends the search with no charset.
            lt = lowered.find("-->", lt + 4);
            if (lt == std::string::npos) break;
            continue;
        }
        // The blank after the name keeps out longer names such as "<metadata>".
        if (lowered.compare(lt, 5, "<meta") != 0 || lt + 5 >= lowered.size() ||
            !IsHtmlBlank(lowered[lt + 5])) {
            continue;
        }
        const std::size_t gt = lowered.find('>', lt);
        if (gt == std::string::npos) break;
        const std::string_view tag = document.substr(lt, gt - lt);
        // An empty charset attribute doesn't count, and the tag may still name one through its
        // content. A tag that yields none leaves the search to the next meta tag.
        if (const auto charset = AttributeOf(tag, "charset"); charset && !charset->empty())
            return AsBrowserReadsIt(*charset);
        const auto equiv = AttributeOf(tag, "http-equiv");
        const auto content = AttributeOf(tag, "content");
        // The content attribute counts only beside http-equiv=Content-Type, in any case.
        if (equiv && content && Lowered(*equiv) == "content-type") {
            const std::string_view charset = CharsetInContent(*content);
            if (!charset.empty()) return AsBrowserReadsIt(charset);
        }
    }
    return {};
}

// Matches case and spacing exactly, so a meta tag written in any other way gives "".
std::string MetaCharset(std::string_view optimized) {
    constexpr std::string_view kStart =
        "<META http-equiv=Content-Type content=\"text/html; charset=";
    const std::size_t at = optimized.find(kStart);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + kStart.size();
    return std::string(optimized.substr(from, optimized.find('"', from) - from));
}

std::string WalkToTheEnd(WalkText& walk) {
    std::string text;
    TagStep step;
    while (walk.Next(step)) {
        text.append(step.before.begin(), step.before.end());
        text.append(step.tag.begin(), step.tag.end());
    }
    // The call of Next that returns false leaves the text behind the last tag in step.before.
    // Without this line that tail would be lost.
    text.append(step.before.begin(), step.before.end());
    return text;
}

}  // namespace sapwick::testing
