// Lowering of tag texts. Element names and attribute names are compared in lower case, but the
// values of src and href name files and addresses, whose case matters on most servers.
#pragma once

#include <string>
#include <string_view>

namespace sapwick {

// A to Z lowered, except the value of the first "src=" and of the first "href=" (found ignoring
// case): the value runs to the next blank or ">", or through the closing quote when it starts
// with a double quote or an apostrophe.
void LowerTagInto(std::string_view tag, std::string& out);
std::string LowerTag(std::string_view tag);

// True when tag begins with "<img", ignoring A-Z case.
bool IsImageTag(std::string_view tag);

}  // namespace sapwick
