#include "body_text.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "text.h"

namespace sapwick {

namespace {

// The block elements by the length of their names: the test is asked at every blank between two
// tags of the body.
bool IsBlockName(std::string_view name) {
    const auto any = [name](std::initializer_list<std::string_view> names) {
        for (const std::string_view block : names) {
            if (name == block) return true;
        }
        return false;
    };
    switch (name.size()) {
        case 1:
            return name[0] == 'p';
        case 2:
            if (name[0] == 'h') return (name[1] >= '1' && name[1] <= '6') || name[1] == 'r';
            return any({"tr", "td", "th", "ul", "ol", "li", "dl", "dt", "dd", "br"});
        case 3:
            return any({"div", "pre", "col"});
        case 4:
            return any({"html", "head", "meta", "link", "body", "form"});
        case 5:
            return any({"title", "style", "table", "thead", "tbody", "tfoot"});
        case 6:
            return any({"script", "center"});
        case 7:
            return any({"address", "caption"});
        case 8:
            return name == "colgroup";
        case 10:
            return name == "blockquote";
        default:
            return false;
    }
}

}  // namespace

bool IsBlockTagAt(std::string_view text, std::size_t lt) {
    std::size_t from = lt + 1;
    if (from < text.size() && text[from] == '/') ++from;
    const std::size_t end = TagNameEnd(text, from);
    char name[12];
    // Empty, or longer than any block element's name.
    if (end == from || end - from > sizeof name) return false;
    const std::size_t length = end - from;
    for (std::size_t i = 0; i < length; ++i)
        name[i] = AsciiLowerChar(text[from + i]);
    return IsBlockName(std::string_view(name, length));
}

FastBodyText::FastBodyText(std::string_view startLine, std::size_t blockBytes, std::string* text,
                           std::size_t front)
    : text_(text), front_(front), aside_{std::string(startLine)}, blockBytes_(blockBytes) {
    cycleEnds_.push_back(startLine.size());
    if (text_ == nullptr) MoveOut();
}

// A few pages: what is aside goes into the buffer within a cycle from this size on, and a piece
// of the aside this large that has no room left is followed by a new one (a smaller one grows:
// a piece costs an allocation).
constexpr std::size_t kLargeAside = std::size_t{1} << 12;

std::string& FastBodyText::Room(std::size_t bytes) {
    if (text_ != nullptr) {
        // Room for a whole paragraph at once, so that one of the size of the document (which no
        // "</p>" closes) is not grown twice over by its appends.
        std::string& last = aside_.back();
        if (last.capacity() - last.size() >= bytes) return last;
        if (last.size() < kLargeAside) {
            last.reserve(last.size() + bytes);
            return last;
        }
        // Only the last piece is written to.
        asideSealed_ += last.size();
        aside_.emplace_back().reserve(bytes > kLargeAside ? bytes : kLargeAside);
        return aside_.back();
    }
    if (blocks_.back().capacity() - blocks_.back().size() < bytes) {
        sealed_ += blocks_.back().size();
        blocks_.emplace_back();
        blocks_.back().reserve(bytes > blockBytes_ ? bytes : blockBytes_);
    }
    return blocks_.back();
}

void FastBodyText::MoveOut() {
    if (text_ != nullptr && kept_ > 0) blocks_.emplace_back(text_->data() + front_, kept_);
    for (std::string& piece : aside_)
        blocks_.push_back(std::move(piece));
    aside_.clear();
    asideSealed_ = 0;
    sealed_ = 0;
    for (std::size_t i = 0; i + 1 < blocks_.size(); ++i)
        sealed_ += blocks_[i].size();
    text_ = nullptr;
    kept_ = 0;
}

// A chunk is copied 16 bytes in front of its piece, at least 8 behind the body (the walk puts a
// paragraph together in front of its first tag): the body stays in the buffer while it ends 24
// bytes in front of the piece.
constexpr std::size_t kChunkRoom = 24;

void FastBodyText::MakeRoom(std::size_t pieceStart) {
    if (text_ != nullptr && front_ + kept_ > 0 && front_ + kept_ + kChunkRoom > pieceStart)
        MoveOut();
}

void FastBodyText::Settle(std::size_t free, bool endOfCycle) {
    // Within a cycle what is aside goes into the buffer once it is a few pages: a chunk without a
    // paragraph end in it may be the whole document.
    if (text_ == nullptr) return;
    const std::size_t aside = AsideBytes();
    if (!endOfCycle && aside < kLargeAside) return;
    if (front_ + kept_ + aside + (endOfCycle ? kChunkRoom : 8) > free) {
        if (endOfCycle) MoveOut();
        return;
    }
    for (const std::string& piece : aside_) {
        std::memcpy(text_->data() + front_ + kept_, piece.data(), piece.size());
        kept_ += piece.size();
    }
    // The largest piece is kept, cleared, for the next bytes (most often it then has room for
    // them all, as one string would have), the others go.
    std::swap(aside_.front(), *std::max_element(aside_.begin(), aside_.end(),
                                                [](const std::string& a, const std::string& b) {
                                                    return a.capacity() < b.capacity();
                                                }));
    aside_.resize(1);
    aside_.front().clear();
    asideSealed_ = 0;
}

namespace {

// One part of a run of blanks: the blanks that one cycle wrote, and the pass that first sees
// them (the start line is first seen by the pass of cycle 1).
struct RunPiece {
    std::size_t pass;
    std::size_t length;
};

// What the passes from the first piece's to the last (cycleCount) make of one run of blanks.
// Each pass halves the run (rounding up); a run of one blank between ">" and "<" goes when
// the two tags may join and both are in the body by then.
std::size_t FinalRunLength(const std::vector<RunPiece>& pieces, std::size_t neighbourPass,
                           bool joinable, std::size_t cycleCount) {
    std::size_t length = 0;
    std::size_t next = 0;
    std::size_t pass = pieces.front().pass;
    while (pass <= cycleCount) {
        for (; next < pieces.size() && pieces[next].pass == pass; ++next)
            length += pieces[next].length;
        length = (length + 1) / 2;
        if (length == 1 && joinable && neighbourPass <= pass) return 0;
        if (length > 1) {
            ++pass;
        } else if (next < pieces.size()) {
            pass = pieces[next].pass;  // one blank stays one blank until more arrive
        } else {
            // Nothing will change it, except the neighbour arriving in a later cycle.
            return joinable && neighbourPass <= cycleCount ? 0 : length;
        }
    }
    return length;
}

}  // namespace

void FastBodyText::TakeInto(std::string& text, std::string_view front) {
    const std::size_t body = Size();
    const std::size_t room = front.size() + body;
    if (text_ == &text && room <= text.capacity()) {
        // Front goes in front of the body (which moves up behind it where it began elsewhere),
        // what is aside behind it.
        if (text.size() < room) text.resize(room);
        if (front_ != front.size())
            std::memmove(text.data() + front.size(), text.data() + front_, kept_);
        std::memcpy(text.data(), front.data(), front.size());
        std::size_t at = front.size() + kept_;
        for (const std::string& piece : aside_) {
            std::memcpy(text.data() + at, piece.data(), piece.size());
            at += piece.size();
        }
        text.resize(room);
    } else {
        if (text_ != nullptr) MoveOut();
        text.clear();
        // A string that grows doubles what it had: one too small goes first, and one of the right
        // size comes instead.
        if (text.capacity() < room) std::string().swap(text);
        text.reserve(room);
        text.append(front);
        for (std::string& block : blocks_) {
            text.append(block);
            std::string().swap(block);
        }
    }
    blocks_.clear();
    sealed_ = 0;
    aside_.clear();
    asideSealed_ = 0;
    text_ = nullptr;
    kept_ = 0;
    text.resize(front.size() + Normalize(text.data() + front.size(), text.size() - front.size()));
}

std::size_t FastBodyText::Normalize(char* data, std::size_t size) const {
    const std::size_t cycleCount = cycleEnds_.size() - 1;
    if (cycleCount == 0) return size;
    // Normalized in place: the output never overtakes the input.
    const std::string_view text(data, size);
    const auto segmentOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(
            std::upper_bound(cycleEnds_.begin(), cycleEnds_.end(), offset) - cycleEnds_.begin());
    };
    // Only two kinds of run can change: two blanks or more, and one blank between ">" and "<".
    // Everything between them is moved along as it stands.
    std::size_t nextPair = FindPattern(text, "  ");
    std::size_t nextJoin = FindPattern(text, "> <");
    std::vector<RunPiece> pieces;
    std::size_t write = 0;
    std::size_t read = 0;
    while (true) {
        if (nextPair != std::string::npos && nextPair < read)
            nextPair = FindPattern(text, "  ", read);
        if (nextJoin != std::string::npos && nextJoin + 1 < read)
            nextJoin = FindPattern(text, "> <", read - 1);
        const std::size_t runStart =
            std::min(nextPair, nextJoin == std::string::npos ? nextJoin : nextJoin + 1);
        if (runStart == std::string::npos) break;
        std::memmove(data + write, data + read, runStart - read);
        write += runStart - read;
        const std::size_t runEnd = std::min(text.find_first_not_of(' ', runStart), size);
        pieces.clear();
        for (std::size_t at = runStart; at < runEnd;) {
            const std::size_t segment = segmentOf(at);
            const std::size_t segmentEnd = std::min(cycleEnds_[segment], runEnd);
            pieces.push_back({std::max<std::size_t>(segment, 1), segmentEnd - at});
            at = segmentEnd;
        }
        bool joinable = false;
        std::size_t neighbourPass = cycleCount + 1;
        // Only a "<" that begins a tag makes the run one between two tags.
        if (runEnd < size && write > 0 && data[write - 1] == '>' && data[runEnd] == '<' &&
            BeginsTagAt(text, runEnd)) {
            neighbourPass = std::max<std::size_t>(segmentOf(runEnd), 1);
            const std::string_view written(data, write);
            const std::size_t tagBefore = written.rfind('<', write - 1);
            joinable = (tagBefore != std::string_view::npos && IsBlockTagAt(written, tagBefore)) ||
                       IsBlockTagAt(text.substr(runEnd), 0);
        }
        for (std::size_t length = FinalRunLength(pieces, neighbourPass, joinable, cycleCount);
             length > 0; --length) {
            data[write++] = ' ';
        }
        read = runEnd;
    }
    std::memmove(data + write, data + read, size - read);
    return write + size - read;
}

}  // namespace sapwick
