// Everything the checks read of one document body, in one walk over the body without its
// comments: the visible words, the picture sources and the page structure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "markup.h"
#include "sapwick/verify/page_structure.h"

namespace sapwick::verify {

// Where the body that a reading reads ends.
enum class BodyEnd {
    TextEnd,       // the text is the body
    FirstHtmlTag,  // the text runs on after the body start tag to the end of the document; the
                   // body ends before its first "<html" or "</html", as BodyOf cuts it
};

class BodyReading {
  public:
    // utf8: the no-break space is C2 A0, else the byte A0. traced: keep what OffsetOf needs.
    BodyReading(std::string_view text, bool utf8, bool traced = false,
                BodyEnd end = BodyEnd::TextEnd);
    BodyReading(const BodyReading&) = delete;
    BodyReading& operator=(const BodyReading&) = delete;

    // The words of the text outside tags, entities decoded, split at white space and no-break
    // spaces; inline tags join the text around them, block tags (p, td, br, ...) separate it.
    // The views point into this reading.
    std::vector<std::string_view> Words() const;
    // Those words as one text: they are the words of it that SplitIntoWords gives.
    std::string_view VisibleText() const { return text_; }
    // The src values of the img tags, "%20" read as a blank.
    const std::vector<std::string>& PictureSources() const { return pictures_; }
    const PageStructure& Structure() const { return structure_; }
    // The body that was read.
    std::string_view Body() const { return body_; }
    // The 0-based offset in the body of the first byte of word, one of Words() (of the entity
    // or tag it came from, where it starts with one). Only for a traced reading.
    std::size_t OffsetOf(std::string_view word) const;

  private:
    // Where a piece of one text came from in the text before it.
    struct Piece {
        std::size_t at;    // in the later text
        std::size_t from;  // in the earlier text
    };
    // An entity and what it was decoded into.
    struct Entity {
        std::size_t decodedStart;
        std::size_t decodedEnd;
        std::size_t ampersand;  // in the text outside tags
        std::size_t after;      // the byte after its ";" there
    };

    // Walks source_, each comment skipped where it starts at a tag's "<", and finds the body's
    // end on the way where end_ asks for it. False where that does not read as the body without
    // its comments would: a comment that starts inside a tag (the tag runs on after it), or a
    // body that ends inside a comment (which no longer closes).
    bool Walk();
    void Reset();
    void ResolveLinks();
    void AppendText(std::size_t from, std::size_t to);
    void ReadTag(std::size_t lt, std::size_t gt);
    void ReadStartTag(std::string_view tag);
    void DecodeEntities();

    // Answers IsBlockTagAt once per tag name: a body repeats a few dozen names.
    class BlockTags {
      public:
        bool At(std::string_view text, std::size_t lt);

      private:
        struct Entry {
            std::uint64_t key = 0;  // 0: free
            bool block = false;
        };
        std::array<Entry, 256> entries_{};
    };

    bool utf8_;
    bool traced_;
    BodyEnd end_;
    std::string_view body_;    // the body, once its end is known
    std::string_view source_;  // what is walked: the text, or the body without its comments
    std::vector<TextRun> commentFreeRuns_;  // of the body, when source_ is such a copy
    std::string commentFreeCopy_;
    bool commentsLeft_ = true;  // source_ may hold a "<!--" that a "-->" closes
    BlockTags blockTags_;
    std::string text_;               // outside tags, then decoded in place
    std::vector<Piece> textPieces_;  // text_ before decoding in source_, when traced
    std::vector<Entity> entities_;   // when traced
    std::vector<std::string> pictures_;
    PageStructure structure_;
    std::vector<std::string_view> links_;
    std::vector<std::string_view> targets_;
};

}  // namespace sapwick::verify
