// Office namespace elements (o:p, v:shape, st1:place, w:sdt, u3:p, ?xml:namespace...): no browser
// knows them, and validators and sanitizers refuse a page that holds them. Their tags go at every
// level, start, closing and empty ones alike; the content between them stays where the rules
// keep content, and so does a bookmark that such a tag carries.
#pragma once

#include <string>
#include <string_view>

namespace sapwick {

// True for a tag name (as TagName reads it, a closing tag's "/" included) that holds ":". Asked
// of every tag: names are short, a plain loop is quicker than a library search.
inline bool IsNamespaceName(std::string_view name) {
    for (const char c : name) {
        if (c == ':') return true;
    }
    return false;
}

// True when a namespace tag (as it stands) may carry a bookmark: only such a one is lowered and
// read.
bool MayHoldBookmark(std::string_view tag);

// Appends the bookmark a namespace tag (lowered) carries as its name attribute, as an empty link
// «<a name=...></a>», the way an empty paragraph keeps its bookmarks; nothing when it has none.
void AppendNamespaceBookmark(std::string_view tag, std::string& out);

}  // namespace sapwick
