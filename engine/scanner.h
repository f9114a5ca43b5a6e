// The tag scanner: walks a text from tag to tag and reads attributes and style properties by
// plain, case-sensitive substring search. Pure functions of their arguments.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace sapwick {

// One step of a tag walk over a text.
struct TagSplit {
    std::string_view before;  // the text up to the next "<"
    std::string_view tag;     // from that "<" through the first ">" after it
    std::string_view name;    // the element name: cut before a blank or ":", "!" for "<!..."
};

// Cuts the next tag off rest; rest becomes what follows the tag. Without a complete tag,
// rest does not get shorter (the caller needs an end condition of its own).
TagSplit SplitNextTag(std::string_view& rest);

// SplitNextTag when rest holds a "<" with a ">" after it; otherwise false, rest unchanged.
bool SplitCompleteTag(std::string_view& rest, TagSplit& split);

// The element name that SplitNextTag reports for a tag text.
std::string_view TagName(std::string_view tag);

// The same for a tag text that lost its ">" (a tag cut short by the end of a chunk).
std::string_view CutTagName(std::string_view tag);

// The first element "<name ... </name?" of text, opening and closing tags included, or "".
std::string_view ElementContent(std::string_view text, std::string_view name);

// From the first occurrence of name up to the next blank, or without a blank up to ">".
std::string_view AttributeToken(std::string_view tag, std::string_view name);

// The token of the attribute name where it stands as an attribute: after a blank, tab, CR or LF
// and before "=" (so "height" inside «style='height:9pt'» does not count); from there it runs
// to the next blank, tab, CR or LF, or without one to ">". "" where name stands nowhere so.
std::string_view TagAttributeToken(std::string_view tag, std::string_view name);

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
