// The body as the cycles of the body walk build it. After every cycle the whole body so far is
// normalized: two blanks become one, then a blank between two tags goes where one of them is a
// block element. Done so literally, that costs the square of the body (the tests keep such a
// builder to compare with); this one keeps the bytes as written and works out at the end what
// those passes make of each run of blanks.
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
    // A string to append to that has room for bytes more without moving what it holds: a rule
    // that goes over what it has written works on it there.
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
};

// The body is kept in blocks, so that it grows without being moved, and joined at the end.
class FastBodyText final : public BodyText {
  public:
    FastBodyText(std::string_view startLine, std::size_t blockBytes = 1 << 16);
    void Append(std::string_view text) override { Room(text.size()).append(text); }
    std::string& Room(std::size_t bytes) override;
    void EndCycle() override { cycleEnds_.push_back(sealed_ + blocks_.back().size()); }
    void TakeInto(std::string& text, std::string_view front) override;

  private:
    // What the normalizations after every cycle make of the body's size bytes at data; returns
    // how many are left.
    std::size_t Normalize(char* data, std::size_t size) const;

    std::vector<std::string> blocks_;
    std::size_t sealed_ = 0;  // the bytes of every block but the last
    std::size_t blockBytes_;
    std::vector<std::size_t> cycleEnds_;  // [0] ends the start line, [c] ends cycle c
};

}  // namespace sapwick
