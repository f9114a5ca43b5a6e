// Tests for visible text: what a reader of the page would see, as opposed to tags, blanks and
// no-break space entities.
#pragma once

#include <cstddef>
#include <string_view>

namespace sapwick {

enum class VisibleText {
    None,
    OnlyNbsp,  // the visible text is exactly "&nbsp;"
    Some,
};

// The visible text of a paragraph's fragment. Blanks and CR LF pairs are removed first; the
// visible text is every run that follows the first ">" after a "<" (or after the start) up to
// the next "<" that begins a tag: one that begins none ("a < b") is visible text itself.
VisibleText ParagraphText(std::string_view fragment);

// Offset of the last visible byte of text, or npos. A tag runs from a "<" that begins one to the
// next ">" (a "<" that begins none, or has no ">" after it, is text); blanks and "&nbsp;" outside
// tags are not visible.
std::size_t LastVisibleOffset(std::string_view text, std::size_t from = 0);

// True when a text that holds no tags has a visible byte.
bool HasVisibleText(std::string_view textWithoutTags);

// True when the text outside the tags of fragment holds a blank or "&nbsp;".
bool HasBlankOutsideTags(std::string_view fragment);

}  // namespace sapwick
