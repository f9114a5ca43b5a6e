#include "namespace_tags.h"

#include "scanner.h"

namespace sapwick {

bool MayHoldBookmark(std::string_view tag) {
    // Most namespace tags are a bare «<o:p>»: without an "=" there is nothing to search.
    bool equals = false;
    for (const char c : tag)
        equals = equals || c == '=';
    return equals && !tag.starts_with("</") &&
           FindIgnoringCase(tag, "name=") != std::string_view::npos;
}

void AppendNamespaceBookmark(std::string_view tag, std::string& out) {
    if (tag.starts_with("</")) return;
    const std::string_view bookmark = TagAttributeValueToken(tag, "name");
    if (bookmark.size() > 5) out.append("<a ").append(bookmark).append("></a>");
}

}  // namespace sapwick
