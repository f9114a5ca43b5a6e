// The words of a text as a reader sees it (entities already decoded): runs of bytes between
// white space and no-break spaces (C2 A0 in UTF-8 text, else the byte A0).
#pragma once

#include <string_view>
#include <vector>

namespace sapwick::verify {

std::vector<std::string_view> SplitIntoWords(std::string_view text, bool utf8);

// True when the two texts hold the same words, as SplitIntoWords would give them; found
// without splitting, so that equal texts cost little more than comparing their bytes.
bool SameWords(std::string_view a, std::string_view b, bool utf8);

}  // namespace sapwick::verify
