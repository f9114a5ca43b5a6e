// A text that a rule walk consumes from the front and from which a rule may cut a few bytes
// further on (a dropped span loses its matching closing tag). A cut moves the bytes in front
// of it forward instead of the bytes behind it, so its cost is the distance from the current
// position, and the offsets of everything behind the cut stay valid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick {

class NextMatch;

class ScanText {
  public:
    struct Cut {
        std::size_t at;     // where the cut began, before the cut
        std::size_t count;  // bytes removed
    };

    ScanText() = default;
    explicit ScanText(std::string text) : buffer_(std::move(text)) {}

    // Starts a new walk over text; the watchers stay registered and are reset.
    void Reset(std::string_view text);
    // The same, taking over text's bytes; text gets the old buffer (to be overwritten).
    void Adopt(std::string& text);
    // A watcher is told of every cut, while the buffer still shows it.
    void Watch(NextMatch& match) { watchers_.push_back(&match); }
    std::string& Buffer() { return buffer_; }  // for filling before the walk starts
    const std::string& Buffer() const { return buffer_; }

    std::string_view Rest() const { return std::string_view(buffer_).substr(position_); }
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return buffer_.size(); }
    bool Empty() const { return position_ >= buffer_.size(); }

    void Consume(std::size_t count) { position_ += count; }
    void ConsumeTo(std::size_t absolute) { position_ = absolute; }
    // Removes count bytes at offset at of Rest().
    void CutAhead(std::size_t at, std::size_t count);
    // How many cuts this walk has seen (rules compare it before and after a step).
    std::size_t CutCount() const { return cutCount_; }
    Cut LastCut() const { return lastCut_; }
    // True when the last cut removed exactly one tag: a "<", no bracket, a ">".
    bool LastCutWasTag() const { return lastCutWasTag_; }

  private:
    std::string buffer_;
    std::size_t position_ = 0;
    std::size_t cutCount_ = 0;
    Cut lastCut_{0, 0};
    bool lastCutWasTag_ = false;
    std::vector<NextMatch*> watchers_;
};

// The first occurrence of a pattern at or after the current position of a ScanText, kept
// between calls: a walk asks for it at every paragraph, and searching the rest of a large
// chunk each time would grow with the square of the chunk.
class NextMatch {
  public:
    NextMatch(std::string_view pattern, bool ignoreCase)
        : pattern_(pattern), ignoreCase_(ignoreCase) {}
    void Reset() { searched_ = false; }
    // Absolute offset in the buffer, or npos.
    std::size_t Find(const ScanText& text);
    // Called by the ScanText right after a cut.
    void OnCut(const ScanText& text, ScanText::Cut cut);

  private:
    std::size_t Search(const std::string& buffer, std::size_t from, std::size_t to) const;

    std::string_view pattern_;
    bool ignoreCase_;
    bool searched_ = false;
    std::size_t found_ = std::string::npos;
};

}  // namespace sapwick
