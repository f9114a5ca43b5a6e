// What the paragraph rules made of the short paragraphs they met last. A Word document repeats
// its empty and short paragraphs hundreds of times («<p class=MsoNormal><o:p>&nbsp;</o:p></p>»),
// and what one becomes depends on its bytes alone (the level, the defaults and the picture
// storage are the document's), unless a closing span tag in it closes a span of the body before
// it: a paragraph met again is looked up instead of rewritten and pruned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "style_memo.h"

namespace sapwick {

class ParagraphMemo {
  public:
    // Paragraphs longer than this are rewritten every time: those that repeat are short.
    static constexpr std::size_t kLongestParagraph = 512;

    struct Entry {
        bool used = false;
        bool written = false;  // whether the rewriting wrote anything (the pruning may take it all)
        std::int64_t spansOpened = 0;   // span start tags it leaves open
        std::int64_t spansRemoved = 0;  // spans the pruning took out
        std::int32_t tags = 0;          // the TagBalance of the result
        std::string paragraph;
        std::string rewritten;  // rewritten and pruned
    };

    // The memo holds paragraphs and results of at most bytes in all (their strings may take up to
    // twice that), so that a small document does not cost the memo more than a part of itself.
    explicit ParagraphMemo(std::size_t bytes = 0) : budget_(bytes) {}

    // Whether a paragraph may be kept: a short one, where the memo holds anything.
    bool Keeps(std::string_view paragraph) const {
        return budget_ > 0 && paragraph.size() <= kLongestParagraph;
    }

    const Entry* Find(std::string_view paragraph) const {
        if (!Keeps(paragraph)) return nullptr;
        const Entry& entry = entries_[MemoSlot(paragraph, kSlots)];
        return entry.used && entry.paragraph == paragraph ? &entry : nullptr;
    }

    // Keeps paragraph with what it became: rewritten, and the outcome's counts.
    void Keep(std::string_view paragraph, std::string_view rewritten, const Entry& outcome) {
        if (!Keeps(paragraph)) return;
        Entry& entry = entries_[MemoSlot(paragraph, kSlots)];
        const std::size_t held = held_ - entry.paragraph.size() - entry.rewritten.size();
        if (held + paragraph.size() + rewritten.size() > budget_) return;
        entry.used = true;
        entry.written = outcome.written;
        entry.spansOpened = outcome.spansOpened;
        entry.spansRemoved = outcome.spansRemoved;
        entry.tags = outcome.tags;
        entry.paragraph.assign(paragraph);
        entry.rewritten.assign(rewritten);
        held_ = held + paragraph.size() + rewritten.size();
    }

  private:
    static constexpr std::size_t kSlots = 64;
    std::size_t budget_;
    std::size_t held_ = 0;  // the bytes of the entries' paragraphs and results
    std::array<Entry, kSlots> entries_;
};

}  // namespace sapwick
