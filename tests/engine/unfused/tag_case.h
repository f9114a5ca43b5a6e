// Lowering of tag texts. Element names and attribute names are compared in lower case, but some
// values keep their case: src and href name files and addresses, whose case matters on most
// servers, and name and id name the targets of links, which browsers match case for case.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sapwick::unfused {

// A to Z lowered, except the values of the first "src=" and the first "href=" and of the first
// " name=" and the first " id=" (with a blank before the name), each found ignoring case: a value
// runs to the next blank or ">", or through the closing quote when it starts with a double quote
// or an apostrophe.
void LowerTagInPlace(std::span<char> tag);
void LowerTagInto(std::string_view tag, std::string& out);
std::string LowerTag(std::string_view tag);

// True when tag begins with "<img", ignoring A-Z case.
bool IsImageTag(std::string_view tag);

}  // namespace sapwick::unfused
