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

}  // namespace

std::string_view TagName(std::string_view tag) {
    return NameAtStart(TailFrom(tag, 2), true);
}

std::string_view CutTagName(std::string_view tag) {
    return NameAtStart(TailFrom(tag, 2), false);
}

TagSplit SplitNextTag(std::string_view& rest) {
    TagSplit split;
    const Position lt = FindChar(rest, '<');
    split.before = HeadBefore(rest, lt);
    std::string_view tag = TailFrom(rest, lt);
    const Position gt = FindChar(tag, '>');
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
    const Position open = FindText(text, std::string("<").append(name));
    const Position close = FindText(text, std::string("</").append(name));
    if (open < 1 || close < 1) return {};
    const std::size_t keep = static_cast<std::size_t>(close) + name.size() + 2;
    return TailFrom(text.substr(0, keep < text.size() ? keep : text.size()), open);
}

namespace {

bool IsTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The token that starts at position at and ends before the next of blanks, or before ">" when
// none of them follows; "" when neither follows.
std::string_view TokenEndingAt(std::string_view tag, Position at, std::string_view blanks) {
    const std::string_view tail = TailFrom(tag, at);
    std::size_t end = tail.find_first_of(blanks);
    if (end == std::string_view::npos) end = tail.find('>');
    return end == std::string_view::npos ? std::string_view{} : tail.substr(0, end);
}

std::string_view TokenEndingAtBlank(std::string_view tag, Position at) {
    return TokenEndingAt(tag, at, " ");
}

}  // namespace

std::string_view AttributeToken(std::string_view tag, std::string_view name) {
    const Position at = FindText(tag, name);
    return at < 1 ? std::string_view{} : TokenEndingAtBlank(tag, at);
}

std::string_view TagAttributeToken(std::string_view tag, std::string_view name) {
    for (std::size_t at = FindPattern(tag, name, 1); at != std::string_view::npos;
         at = FindPattern(tag, name, at + 1)) {
        const std::size_t end = at + name.size();
        if (IsTagBlank(tag[at - 1]) && end < tag.size() && tag[end] == '=') {
            // A value ends where the next attribute's blank begins, a line break or tab
            // included: Word wraps long tags across lines.
            return TokenEndingAt(tag, static_cast<Position>(at + 1), " \t\r\n");
        }
    }
    return {};
}

std::string_view StyleProperty(std::string_view style, std::string_view name) {
    const Position at = FindText(style, name);
    if (at < 1) return {};
    const std::string_view tail = TailFrom(style, at);
    Position end = FindChar(tail, ';');
    if (end < 1) end = FindChar(tail, '\'');
    return end > 0 ? HeadBefore(tail, end) : tail;
}

int AttributeValue(std::string_view tag, std::string_view name, std::string_view& token) {
    const Position at = FindText(tag, name);
    if (at < 1) return -1;
    token = TokenEndingAtBlank(tag, at);
    return 1;
}

int MatchStyleProperty(std::string_view style, std::string_view& property, std::string_view name,
                       std::string_view defaultValue) {
    property = {};
    const Position at = FindText(style, name);
    if (at < 1) return -1;
    // The first "-name" can only lie at or before the first "name": for a name that does not
    // itself begin with "-", the two meet exactly when the first "name" follows a "-".
    const bool hyphenated = name.empty() || name[0] != '-'
                                ? at > 1 && style[static_cast<std::size_t>(at) - 2] == '-'
                                : FindText(style, std::string("-").append(name)) <= at;
    if (hyphenated) return -1;
    const std::string_view tail = TailFrom(style, at);
    Position end = FindChar(tail, ';');
    if (end < 1) end = FindChar(tail, '\'');
    property = end < 1 ? std::string_view{} : HeadBefore(tail, end);
    return TextEquals(property, defaultValue) ? 1 : 0;
}

}  // namespace sapwick
