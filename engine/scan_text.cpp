/*
 * Walks a text from front to back while pieces further on are cut out, and remembers where a
 * pattern occurs next. CutAhead changes the buffer and position first and then tells each watcher,
 * whose OnCut repairs the remembered offset. A NextMatch must therefore be registered with the
 * ScanText it is asked about.
 */
#include "scan_text.h"

#include <algorithm>
#include <cstring>

#include "text.h"

namespace sapwick {

void ScanText::Reset(std::string_view text) {
    buffer_.assign(text);
    position_ = 0;
    cutCount_ = 0;
    for (NextMatch* watcher : watchers_)
        watcher->Reset();
}

void ScanText::Adopt(std::string& text) {
    buffer_.swap(text);
    position_ = 0;
    cutCount_ = 0;
    for (NextMatch* watcher : watchers_)
        watcher->Reset();
}

void ScanText::CutAhead(std::size_t at, std::size_t count) {
    const std::size_t cutStart = position_ + at;
    if (count == 0 || cutStart >= buffer_.size()) return;
    count = std::min(count, buffer_.size() - cutStart);
    const std::string_view removed = std::string_view(buffer_).substr(cutStart, count);
    // Checked before the move below, which may overwrite the removed bytes that this view shows.
    lastCutWasTag_ =
        removed.size() >= 2 && removed.front() == '<' && removed.back() == '>' &&
        removed.substr(1, removed.size() - 2).find_first_of("<>") == std::string_view::npos;
    // With position 0, cutting 2 bytes at offset 2 of "abcdef" leaves "ababef" and position 2, so
    // Rest() is "abef".
    std::memmove(buffer_.data() + position_ + count, buffer_.data() + position_, at);
    position_ += count;
    lastCut_ = {cutStart, count};
    ++cutCount_;
    for (NextMatch* watcher : watchers_)
        watcher->OnCut(*this, lastCut_);
}

std::size_t NextMatch::Search(const std::string& buffer, std::size_t from, std::size_t to) const {
    to = std::min(to, buffer.size());
    if (from >= to) return std::string::npos;
    // The view starts at the buffer's front, so hits are absolute offsets, and a match must end
    // before to.
    const std::string_view window = std::string_view(buffer).substr(0, to);
    return ignoreCase_ ? FindIgnoringCase(window, pattern_, from)
                       : FindPattern(window, pattern_, from);
}

void NextMatch::OnCut(const ScanText& text, ScanText::Cut cut) {
    if (!searched_) return;
    const std::string& buffer = text.Buffer();
    const std::size_t length = pattern_.size();
    // Bytes in front of the cut moved forward by its count; the junction is where they now
    // meet the untouched bytes behind the cut, and only there can a new match appear.
    const std::size_t junction = cut.at + cut.count;
    const std::size_t windowStart =
        std::max(text.Position(), junction >= length - 1 ? junction - (length - 1) : 0);
    // The whole match lay in front of the cut and moved along with its bytes.
    if (found_ != std::string::npos && found_ + length <= cut.at) {
        found_ += cut.count;
    } else if (found_ == std::string::npos || found_ >= junction) {
        // Only a match across the junction can be new, so length - 1 bytes on either side suffice:
        // cutting "<i>" from "<<i>/p" forms "</p".
        const std::size_t hit = Search(buffer, windowStart, junction + length - 1);
        if (hit != std::string::npos && (found_ == std::string::npos || hit < found_)) found_ = hit;
    } else {
        found_ = Search(buffer, windowStart, buffer.size());  // the match itself was cut
    }
}

std::size_t NextMatch::Find(const ScanText& text) {
    const std::size_t position = text.Position();
    // A remembered npos also stands, since consuming text cannot create a match; only an offset
    // already passed calls for a new search.
    if (!searched_ || (found_ != std::string::npos && found_ < position)) {
        found_ = Search(text.Buffer(), position, text.Buffer().size());
        searched_ = true;
    }
    return found_;
}

}  // namespace sapwick
