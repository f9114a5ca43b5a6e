#include "scanner.h"

namespace sapwick {

namespace {

// The name that stands at the start of text: up to the first blank or colon, or all of it when
// ended is false, else all but its last byte (the ">"); "!" for every name that begins with "!".
std::string_view NameAtStart(std::string_view text, bool ended) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != ':')
        ++end;
    std::string_view name = text;
    if (end < text.size()) {
        name = text.substr(0, end);
    } else if (ended) {
        name = text.substr(0, text.empty() ? 0 : text.size() - 1);
    }
    if (!name.empty() && name[0] == '!') name = name.substr(0, 1);
    return name;
}

// The tag's text behind its "<".
std::string_view AfterOpening(std::string_view tag) {
    return tag.empty() ? tag : tag.substr(1);
}

}  // namespace

std::string_view TagName(std::string_view tag) {
    return NameAtStart(AfterOpening(tag), true);
}

std::string_view CutTagName(std::string_view tag) {
    return NameAtStart(AfterOpening(tag), false);
}

TagSplit SplitNextTag(std::string_view& rest) {
    TagSplit split;
    const TextPosition lt = FindChar(rest, '<');
    split.before = HeadBefore(rest, lt);
    std::string_view tag = TailFrom(rest, lt);
    const TextPosition gt = FindChar(tag, '>');
    rest = TailFrom(tag, gt + 1);
    split.tag = HeadBefore(tag, gt + 1);
    split.name = TagName(split.tag);
    return split;
}

bool SplitCompleteTag(std::string_view& rest, TagSplit& split) {
    const std::size_t lt = rest.find('<');
    if (lt == std::string_view::npos) return false;
    const std::size_t gt = rest.find('>', lt);
    if (gt == std::string_view::npos) return false;
    split.before = rest.substr(0, lt);
    split.tag = rest.substr(lt, gt + 1 - lt);
    split.name = TagName(split.tag);
    rest.remove_prefix(gt + 1);
    return true;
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

std::string_view TagAttributeToken(std::string_view tag, std::string_view name) {
    for (std::size_t at = FindPattern(tag, name, 1); at != std::string_view::npos;
         at = FindPattern(tag, name, at + 1)) {
        const std::size_t end = at + name.size();
        if (IsTagBlank(tag[at - 1]) && end < tag.size() && tag[end] == '=') {
            // A value ends where the next attribute's blank begins, a line break or tab
            // included: Word wraps long tags across lines.
            return TokenAtStart(tag.substr(at), " \t\r\n");
        }
    }
    return {};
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
