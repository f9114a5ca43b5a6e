// Element rules: what each tag of the body becomes.
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "paragraph.h"
#include "scan_text.h"

namespace sapwick {

// Searches of the body walk that must not start over at every paragraph of a large chunk.
struct ChunkSearches {
    NextMatch paragraphEnd{"</p>", false};
    NextMatch cellEnd{"</td>", false};
    NextMatch paragraphEndAnyCase{"</p>", true};
    NextMatch cellEndAnyCase{"</td>", true};

    void WatchCutsOf(ScanText& chunk) {
        chunk.Watch(paragraphEnd);
        chunk.Watch(cellEnd);
        chunk.Watch(paragraphEndAnyCase);
        chunk.Watch(cellEndAnyCase);
    }
};

struct BodyWalk {
    ScanText chunk;  // the rest of the current chunk, end marker included
    ChunkSearches searches;
    ParagraphScratch paragraph;

    BodyWalk() { searches.WatchCutsOf(chunk); }
    BodyWalk(const BodyWalk&) = delete;
    BodyWalk& operator=(const BodyWalk&) = delete;
};

// False for the tags whose rule never looks at their text: the tag is dropped or rebuilt from
// its name alone.
bool ElementRuleReadsTag(std::string_view name, bool closing);

// tag (lowered) becomes the text to write for it; a paragraph takes its content from the
// front of the chunk, and a dropped span its closing tag from further on.
void ApplyElementRule(const EngineContext& context, std::string_view name, bool closing,
                      std::string& tag, BodyWalk& walk);

}  // namespace sapwick
