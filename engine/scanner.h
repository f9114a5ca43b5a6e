// The tag scanner: walks a text from tag to tag and reads attributes and style properties by
// plain, case-sensitive substring search. Pure functions of their arguments.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text.h"

namespace sapwick {

// 0-based offset of the first "<" at or after from that begins a tag (BeginsTagAt), or npos.
std::size_t FindTagStart(std::string_view text, std::size_t from = 0);

// A text run that a tag follows, as it is written: a "<" that it ends with begins no tag, but
// where the tag after it goes it would meet the text behind the tag, and might begin one there
// («<» «<span>» «b»): it is written as "&lt;". The run's other bytes stand as they are.
template <typename Append>
void WriteTextRun(std::string_view run, Append append) {
    if (!run.ends_with('<')) {
        append(run);
        return;
    }
    append(run.substr(0, run.size() - 1));
    append("&lt;");
}

// One step of a tag walk over a text.
struct TagSplit {
    std::string_view before;  // the text up to the next "<" that begins a tag
    std::string_view tag;     // from that "<" through the first ">" after it
    std::string_view name;    // the element name (TagName)
};

// Cuts the next tag (a "<" that begins one, through the first ">" after it) off rest when rest
// holds one; rest becomes what follows the tag. Otherwise false, rest unchanged.
bool SplitCompleteTag(std::string_view& rest, TagSplit& split);

// The element name that SplitCompleteTag reports for a tag text (or one cut short before its
// ">"): behind the "<", a closing tag's "/" and the name up to a blank, tab, CR, LF, form feed,
// "/" or ">" (TagNameEnd), namespace prefix and all («<st1:place>» gives «st1:place»); "!" for
// every name that begins with "!".
std::string_view TagName(std::string_view tag);

// The length of tag, a closing tag wrapped before its ">" («</span\r\n>», valid HTML), once the
// blanks (blank, tab, CR, LF) between its name and its ">" are gone: they belong to the tag, and
// every rule reads it as «</span>». Any other tag keeps its length.
std::size_t UnwrappedTagSize(std::string_view tag);

// The tag unwrapped in place: its ">" moved up against its name.
std::span<char> UnwrapClosingTag(std::span<char> tag);
void UnwrapClosingTag(std::string& tag);

// Where the closing tag of name that starts at at ends (behind its ">"), a wrapped one included
// ("</p>", "</p\r\n>"); npos when no such tag starts there.
std::size_t ClosingTagEnd(std::string_view text, std::size_t at, std::size_t nameSize);

// The first element "<name ... </name?" of text, opening and closing tags included, or "".
std::string_view ElementContent(std::string_view text, std::string_view name);

// From the first occurrence of name up to the next blank, or without a blank up to ">".
std::string_view AttributeToken(std::string_view tag, std::string_view name);

// The token of the attribute name where it stands as an attribute: after a blank, tab, CR or LF
// and before "=" (so "height" inside «style='height:9pt'» does not count); from there it runs
// to the next blank, tab, CR or LF, or without one to ">". "" where name stands nowhere so.
std::string_view TagAttributeToken(std::string_view tag, std::string_view name);

// TagAttributeToken, except that a value in quotes runs through its closing quote: a blank inside
// it is part of it.
std::string_view TagAttributeValueToken(std::string_view tag, std::string_view name);

// From the first occurrence of name up to the next ";", else "'", else the end.
std::string_view StyleProperty(std::string_view style, std::string_view name);

enum class StyleMatch {
    Absent,     // no name in the style, or first seen as the tail of a hyphenated name
    Different,  // declared otherwise than the default
    Default,    // declared as the default
};

struct StyleDeclaration {
    StyleMatch match = StyleMatch::Absent;
    // From name up to the next ";", else "'"; "" when neither follows (or Absent).
    std::string_view text;
};

// The first declaration of name in style, compared with defaultValue.
StyleDeclaration MatchStyleProperty(std::string_view style, std::string_view name,
                                    std::string_view defaultValue);

}  // namespace sapwick
