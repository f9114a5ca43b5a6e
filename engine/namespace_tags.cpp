#include "namespace_tags.h"

#include "scanner.h"

namespace sapwick {

bool IsNamespaceName(std::string_view name) {
    return name.find(':') != std::string_view::npos;
}

void AppendNamespaceBookmark(std::string_view tag, std::string& out) {
    if (tag.starts_with("</")) return;
    const std::string_view bookmark = TagAttributeValueToken(tag, "name");
    if (bookmark.size() > 5) out.append("<a ").append(bookmark).append("></a>");
}

}  // namespace sapwick
