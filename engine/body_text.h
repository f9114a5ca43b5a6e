// The body as the cycles of the body walk build it. After every cycle the whole body so far is
// normalized: two blanks become one, then a blank between two tags goes where one of them is a
// block element. Two builders give the same bytes: the plain one does exactly that after every
// cycle (its cost grows with the square of the body); the fast one keeps the bytes as written
// and works out at the end what those passes make of each run of blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick {

class BodyText {
  public:
    virtual ~BodyText() = default;
    virtual void Append(std::string_view text) = 0;
    // The normalization that ends a cycle of the body walk.
    virtual void EndCycle() = 0;
    // The normalized body; the builder is empty afterwards.
    virtual std::string Take() = 0;
};

class FastBodyText final : public BodyText {
  public:
    explicit FastBodyText(std::string_view startLine);
    void Append(std::string_view text) override { raw_.append(text); }
    void EndCycle() override { cycleEnds_.push_back(raw_.size()); }
    std::string Take() override;
    void Reserve(std::size_t bytes) { raw_.reserve(bytes); }

  private:
    std::string raw_;
    std::vector<std::size_t> cycleEnds_;  // [0] ends the start line, [c] ends cycle c
};

class PlainBodyText final : public BodyText {
  public:
    explicit PlainBodyText(std::string_view startLine) : body_(startLine) {}
    void Append(std::string_view text) override { body_.append(text); }
    void EndCycle() override;
    std::string Take() override { return std::move(body_); }

  private:
    std::string body_;
};

// True when the tag whose "<" stands at lt names a block element (html, p, table, td, br, ...).
bool IsBlockTagAt(std::string_view text, std::size_t lt);

}  // namespace sapwick
