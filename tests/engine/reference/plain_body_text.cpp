#include "plain_body_text.h"

#include "text.h"

namespace sapwick {

namespace {

// True when the blank between the ">" at gt and the "<" at lt may go: the "<" begins a tag, and
// one of the two tags is a block's.
bool JoinsTags(std::string_view text, std::size_t gt, std::size_t lt) {
    if (!BeginsTagAt(text, lt)) return false;
    const std::size_t tagBefore = gt == 0 ? std::string_view::npos : text.rfind('<', gt - 1);
    return (tagBefore != std::string_view::npos && IsBlockTagAt(text, tagBefore)) ||
           IsBlockTagAt(text, lt);
}

}  // namespace

void PlainBodyText::EndCycle() {
    ReplaceAll(body_, "  ", " ");
    std::string joined;
    joined.reserve(body_.size());
    std::size_t from = 0;
    for (std::size_t hit = body_.find("> <"); hit != std::string::npos;
         hit = body_.find("> <", hit + 3)) {
        if (!JoinsTags(body_, hit, hit + 2)) continue;
        joined.append(body_, from, hit + 1 - from);
        from = hit + 2;
    }
    joined.append(body_, from, std::string::npos);
    body_.swap(joined);
}

}  // namespace sapwick
