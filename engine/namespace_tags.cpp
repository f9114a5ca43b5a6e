#include "namespace_tags.h"

#include "scanner.h"
#include "word_bits.h"

namespace sapwick {

bool MayHoldBookmark(std::string_view tag) {
    // Most namespace tags are a bare «<o:p>» or a closing tag: without an "=" there is nothing to
    // search.
    return !tag.starts_with("</") && FindByte(tag, '=') != std::string_view::npos &&
           FindIgnoringCase(tag, "name=") != std::string_view::npos;
}

void AppendNamespaceBookmark(std::string_view tag, std::string& out) {
    if (tag.starts_with("</")) return;
    const std::string_view bookmark = TagAttributeValueToken(tag, "name");
    if (bookmark.size() > 5) out.append("<a ").append(bookmark).append("></a>");
}

}  // namespace sapwick
