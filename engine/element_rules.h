// Element rules: what each tag of the body becomes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "body_text.h"
#include "element_name.h"
#include "engine_context.h"
#include "paragraph.h"
#include "walk_text.h"

namespace sapwick {

// Searches of the body walk that must not start over at every paragraph of a large chunk.
struct ChunkSearches {
    NextMatch paragraphEnd;
    NextMatch cellEnd;
    NextMatch paragraphEndAnyCase;
    NextMatch cellEndAnyCase;
    NextMatch blockStart;

    ChunkSearches();
    void Reset();
};

struct BodyWalk {
    WalkText chunk;           // the rest of the current chunk, end marker included
    TagStartMap chunkStarts;  // where the chunk's tags begin, as the copy found them
    // The chunk's tags that a paragraph may stop at (MayEndParagraphAt), among others.
    TagStartMap chunkMarks;
    ChunkSearches searches;
    ParagraphScratch paragraph;
    std::size_t tagAt = 0;  // where the "<" of the tag handed to the rule stood in the chunk
    std::string element;    // a paragraph that found no room in front of it in the chunk
    // The span start tags written into the body and not closed yet: a closing span tag is
    // written only while one is open.
    std::int64_t openSpans = 0;
};

// The first "<table" or start or closing tag of div, center, blockquote, h1 to h6, ul, ol, dl
// or li (any case) at or after from, among the tags of starts: a paragraph stops in front of one.
std::size_t FindBlockStart(std::string_view text, TagStartView starts, std::size_t from);

// How the rule of a tag (as it stands) reads its text.
enum class TagReading {
    None,        // not at all: the tag is dropped or rebuilt from its name alone
    Lowered,     // lowered, as every rule looks at a tag
    AsItStands,  // as it stands: the rule lowers it itself where it does not remember it
};
TagReading ReadingOf(ElementName name, std::string_view tag);

// Writes to body what tag (read as ReadingOf says) becomes, and returns the tags that
// this adds as the statistics count them. A paragraph takes its content from the front of the
// chunk, and a dropped span its closing tag from further on.
std::int32_t ApplyElementRule(const EngineContext& context, ElementName name, std::span<char> tag,
                              BodyWalk& walk, BodyText& body);

}  // namespace sapwick
