#include "scanner.h"

#include <cstring>

namespace sapwick {

std::size_t FindTagStart(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, '<', text.size() - from);
        if (hit == nullptr) break;
        const std::size_t lt =
            static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        if (BeginsTagAt(text, lt)) return lt;
        from = lt + 1;
    }
    return std::string_view::npos;
}

namespace {

// The name that stands at the start of text (a tag's text behind its "<"): a closing tag's "/"
// and the name, which ends as TagNameEnd says; "!" for every name that begins with "!".
std::string_view NameAtStart(std::string_view text) {
    const std::size_t from = text.starts_with('/') ? 1 : 0;
    const std::string_view name = text.substr(0, TagNameEnd(text, from));
    return name.starts_with('!') ? name.substr(0, 1) : name;
}

}  // namespace

std::string_view TagName(std::string_view tag) {
    return NameAtStart(tag.empty() ? tag : tag.substr(1));
}

bool SplitCompleteTag(std::string_view& rest, TagSplit& split) {
    const std::size_t lt = FindTagStart(rest);
    if (lt == std::string_view::npos) return false;
    const std::size_t gt = rest.find('>', lt);
    if (gt == std::string_view::npos) return false;
    split.before = rest.substr(0, lt);
    split.tag = rest.substr(lt, gt + 1 - lt);
    split.name = TagName(split.tag);
    rest.remove_prefix(gt + 1);
    return true;
}

namespace {

bool IsWrapBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::size_t UnwrappedTagSize(std::string_view tag) {
    // Most closing tags have their ">" right behind the name.
    if (tag.size() < 5 || !IsWrapBlank(tag[tag.size() - 2]) || !tag.starts_with("</") ||
        !tag.ends_with('>')) {
        return tag.size();
    }
    std::size_t end = tag.size() - 1;
    while (end > 2 && IsWrapBlank(tag[end - 1]))
        --end;
    // Only blanks stand between the name and the ">".
    return end > 2 && TagNameEnd(tag, 2) == end ? end + 1 : tag.size();
}

std::span<char> UnwrapClosingTag(std::span<char> tag) {
    const std::size_t size = UnwrappedTagSize({tag.data(), tag.size()});
    if (size == tag.size()) return tag;
    tag[size - 1] = '>';
    return tag.first(size);
}

void UnwrapClosingTag(std::string& tag) {
    tag.resize(UnwrapClosingTag(std::span<char>(tag)).size());
}

std::size_t ClosingTagEnd(std::string_view text, std::size_t at, std::size_t nameSize) {
    std::size_t end = at + 2 + nameSize;
    while (end < text.size() && IsWrapBlank(text[end]))
        ++end;
    return end < text.size() && text[end] == '>' ? end + 1 : std::string_view::npos;
}

std::string_view ElementContent(std::string_view text, std::string_view name) {
    const TextPosition open = FindText(text, std::string("<").append(name));
    const TextPosition close = FindText(text, std::string("</").append(name));
    if (!open.Found() || !close.Found()) return {};
    // Through the closing tag's name and the byte after it.
    const TextPosition after = close + static_cast<std::int64_t>(name.size()) + 3;
    return TailFrom(HeadBefore(text, after), open);
}

namespace {

bool IsTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The token at the start of tail, which ends before the next of blanks, or before ">" when none
// of them follows; "" when neither follows.
std::string_view TokenAtStart(std::string_view tail, std::string_view blanks) {
    std::size_t end = tail.find_first_of(blanks);
    if (end == std::string_view::npos) end = tail.find('>');
    return end == std::string_view::npos ? std::string_view{} : tail.substr(0, end);
}

}  // namespace

std::string_view AttributeToken(std::string_view tag, std::string_view name) {
    const TextPosition at = FindText(tag, name);
    return at.Found() ? TokenAtStart(TailFrom(tag, at), " ") : std::string_view{};
}

namespace {

// Where name stands as an attribute of tag: after a blank, tab, CR or LF and before "=".
std::size_t AttributeStart(std::string_view tag, std::string_view name) {
    for (std::size_t at = FindPattern(tag, name, 1); at != std::string_view::npos;
         at = FindPattern(tag, name, at + 1)) {
        const std::size_t end = at + name.size();
        if (IsTagBlank(tag[at - 1]) && end < tag.size() && tag[end] == '=') return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::string_view TagAttributeToken(std::string_view tag, std::string_view name) {
    const std::size_t at = AttributeStart(tag, name);
    if (at == std::string_view::npos) return {};
    // A value ends where the next attribute's blank begins, a line break or tab included: Word
    // wraps long tags across lines.
    return TokenAtStart(tag.substr(at), " \t\r\n");
}

std::string_view TagAttributeValueToken(std::string_view tag, std::string_view name) {
    const std::size_t at = AttributeStart(tag, name);
    if (at == std::string_view::npos) return {};
    const std::size_t value = at + name.size() + 1;
    if (value < tag.size() && (tag[value] == '"' || tag[value] == '\'')) {
        const std::size_t close = tag.find(tag[value], value + 1);
        if (close != std::string_view::npos) return tag.substr(at, close + 1 - at);
    }
    return TokenAtStart(tag.substr(at), " \t\r\n");
}

namespace {

// The first ";" of a declaration's tail, else its first "'".
TextPosition DeclarationEnd(std::string_view tail) {
    const TextPosition semicolon = FindChar(tail, ';');
    return semicolon.Found() ? semicolon : FindChar(tail, '\'');
}

}  // namespace

std::string_view StyleProperty(std::string_view style, std::string_view name) {
    const TextPosition at = FindText(style, name);
    if (!at.Found()) return {};
    const std::string_view tail = TailFrom(style, at);
    const TextPosition end = DeclarationEnd(tail);
    return end.Found() ? HeadBefore(tail, end) : tail;
}

StyleDeclaration MatchStyleProperty(std::string_view style, std::string_view name,
                                    std::string_view defaultValue) {
    const TextPosition at = FindText(style, name);
    if (!at.Found()) return {};
    // The first "-name" can only lie at or before the first "name": for a name that does not
    // itself begin with "-", the two meet exactly when the first "name" follows a "-".
    const bool hyphenated = name.empty() || name[0] != '-'
                                ? HeadBefore(style, at).ends_with('-')
                                : FindText(style, std::string("-").append(name)) <= at;
    if (hyphenated) return {};
    const std::string_view tail = TailFrom(style, at);
    const TextPosition end = DeclarationEnd(tail);
    const std::string_view declaration = end.Found() ? HeadBefore(tail, end) : std::string_view{};
    return {TextEquals(declaration, defaultValue) ? StyleMatch::Default : StyleMatch::Different,
            declaration};
}

}  // namespace sapwick
