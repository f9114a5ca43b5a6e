// The body builder that does literally what the body walk asks after every cycle: the whole body
// so far normalized again (its cost grows with the square of the body). The fast builder of the
// engine must give the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "body_text.h"

namespace sapwick {

class PlainBodyText final : public BodyText {
  public:
    explicit PlainBodyText(std::string_view startLine) : body_(startLine) {}
    void Append(std::string_view text) override { body_.append(text); }
    std::string& Room(std::size_t) override { return body_; }
    void EndCycle() override;
    void TakeInto(std::string& text, std::string_view front) override {
        text.assign(front).append(body_);
        body_.clear();
    }

  private:
    std::string body_;
};

}  // namespace sapwick
