// The body as the cycles of the body walk build it. After every cycle the whole body so far is
// normalized: two blanks become one, then a blank between two tags goes where one of them is a
// block element. Done so literally, that costs the square of the body (the tests keep such a
// builder to compare with); the engine's keeps the bytes as written and works out at the end
// what those passes make of each run of blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/document_facts.h"

namespace sapwick {

class BodyText {
  public:
    virtual ~BodyText() = default;
    virtual void Append(std::string_view text) = 0;
    // A string to append to that has room for bytes more: a rule that goes over what it has
    // written works on it there.
    virtual std::string& Room(std::size_t bytes) = 0;
    // The normalization that ends a cycle of the body walk.
    virtual void EndCycle() = 0;
    // Puts front and the normalized body behind it into text; text's own buffer is used where it
    // is large enough. The builder is empty afterwards.
    virtual void TakeInto(std::string& text, std::string_view front) = 0;
    std::string Take() {
        std::string text;
        TakeInto(text, {});
        return text;
    }

    // A body may be kept in the front of the document's buffer, behind the walk, which uses the
    // buffer up from the front: the bytes it keeps there, which no chunk may be copied over.
    virtual std::size_t KeptBytes() const { return 0; }
    // Before a chunk is copied in front of the piece at pieceStart: a body that would leave it
    // too little room moves out of the buffer.
    virtual void MakeRoom(std::size_t pieceStart) { static_cast<void>(pieceStart); }
    // The walk has used up the buffer in front of free: what the body wrote since it last kept
    // its bytes may go there. endOfCycle says the whole of a chunk is used up.
    virtual void Settle(std::size_t free, bool endOfCycle) {
        static_cast<void>(free);
        static_cast<void>(endOfCycle);
    }
};

// The body is kept in the front of the document's buffer, where the bytes the walk has used up
// make room for it: a cycle's part is written aside and put there when the cycle ends, so that
// a document is not held twice. Where it would not fit (a body that grows beyond what the walk
// has used up), it moves into blocks, so that it grows without being moved. It is joined and
// normalized at the end.
class FastBodyText final : public BodyText {
  public:
    // Without a buffer (text null) the body is kept in blocks. In text, it begins at front (the
    // size of what TakeInto puts in front of it), so that it need not move up behind it then.
    explicit FastBodyText(std::string_view startLine, std::size_t blockBytes = 1 << 16,
                          std::string* text = nullptr, std::size_t front = 0);
    void Append(std::string_view text) override { Room(text.size()).append(text); }
    std::string& Room(std::size_t bytes) override;
    void EndCycle() override { cycleEnds_.push_back(Size()); }
    void TakeInto(std::string& text, std::string_view front) override;
    std::size_t KeptBytes() const override { return text_ != nullptr ? front_ + kept_ : 0; }
    void MakeRoom(std::size_t pieceStart) override;
    void Settle(std::size_t free, bool endOfCycle) override;

  private:
    std::size_t Size() const {
        return text_ != nullptr ? kept_ + AsideBytes() : sealed_ + blocks_.back().size();
    }
    std::size_t AsideBytes() const { return asideSealed_ + aside_.back().size(); }
    // Moves what the buffer keeps, and what is aside, into blocks: the body is kept there from
    // now on.
    void MoveOut();
    // What the normalizations after every cycle make of the body's size bytes at data; returns
    // how many are left.
    std::size_t Normalize(char* data, std::size_t size) const;

    std::string* text_;     // the document's buffer, while the body is kept in its front
    std::size_t front_;     // where the body begins in text_
    std::size_t kept_ = 0;  // the body's bytes in text_
    // What the body wrote since, while it is kept in text_: in pieces, so that a large one is not
    // copied into a string twice its size (and held twice meanwhile) for a few bytes more.
    std::vector<std::string> aside_;
    std::size_t asideSealed_ = 0;  // the bytes of every piece of the aside but the last
    std::vector<std::string> blocks_;
    std::size_t sealed_ = 0;  // the bytes of every block but the last
    std::size_t blockBytes_;
    std::vector<std::size_t> cycleEnds_;  // [0] ends the start line, [c] ends cycle c
};

}  // namespace sapwick
