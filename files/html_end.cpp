#include "sapwick/files/html_end.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace sapwick {

bool LooksLikeHtml(std::string_view text) {
    constexpr std::size_t kTail = 31;
    std::string tail(text.substr(text.size() - std::min(text.size(), kTail)));
    // Only ASCII letters make up the tag, so no other byte needs lowering.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return tail.find("</html") != std::string::npos;
}

}  // namespace sapwick
