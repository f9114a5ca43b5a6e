#include "page_structure.h"

#include <unordered_set>

#include "markup.h"
#include "text.h"

namespace sapwick::verify {

namespace {

bool NameIs(std::string_view name, std::string_view lowered) {
    return name.size() == lowered.size() && AsciiLower(name) == lowered;
}

// Word's page and section breaks are br tags too: «<br clear=all style='page-break-before:...'>».
bool IsPageOrSectionBreak(std::string_view tag) {
    const std::string lowered = AsciiLower(tag);
    return lowered.find("page-break") != std::string::npos ||
           lowered.find("clear=") != std::string::npos;
}

}  // namespace

PageStructure ReadPageStructure(std::string_view body) {
    PageStructure structure;
    std::vector<std::string> links;
    std::unordered_set<std::string> targets;
    ForEachStartTag(body, [&](const StartTag& tag) {
        const std::string name = AsciiLower(tag.name);
        if (name == "table") ++structure.tables;
        if (name == "tr") ++structure.rows;
        if (name == "td" || name == "th") ++structure.cells;
        if (name == "br" && !IsPageOrSectionBreak(tag.text)) ++structure.lineBreaks;
        if (tag.strayText && structure.strayTextTags++ == 0) structure.firstStrayTextTag = tag.text;
        for (const Attribute& attribute : tag.attributes) {
            if (!attribute.hasValue) continue;
            if (NameIs(attribute.name, "href") && attribute.value.starts_with('#')) {
                links.emplace_back(attribute.value.substr(1));
            } else if (NameIs(attribute.name, "id") ||
                       (name == "a" && NameIs(attribute.name, "name"))) {
                targets.emplace(attribute.value);
            }
        }
    });
    for (std::string& link : links) {
        if (targets.count(link) > 0) structure.resolvingLinks.push_back(std::move(link));
    }
    return structure;
}

}  // namespace sapwick::verify
