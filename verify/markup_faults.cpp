#include "sapwick/verify/markup_faults.h"

#include <algorithm>

#include "markup.h"
#include "sapwick/document_facts.h"

namespace sapwick::verify {

namespace {

// Calls visit(lt, gt) for every tag of text outside its comments, in order, and
// lone(lt) for every "<" outside them that begins no tag. gt is npos for a tag that never ends.
template <typename Visit, typename Lone>
void ForEachTag(std::string_view body, Visit visit, Lone lone) {
    const std::string text = WithoutComments(body, OutsideComments(body));
    const std::string_view view = text;
    for (std::size_t lt = view.find('<'); lt != std::string_view::npos;) {
        if (!BeginsTagAt(view, lt)) {
            lone();
            lt = view.find('<', lt + 1);
            continue;
        }
        const std::size_t gt = view.find('>', lt);
        visit(view, lt, gt);
        if (gt == std::string_view::npos) return;
        lt = view.find('<', gt);
    }
}

// The tag's name as HTML reads it, without the "/" of a closing tag.
std::string_view NameAt(std::string_view text, std::size_t lt, bool& closing) {
    std::size_t from = lt + 1;
    closing = from < text.size() && text[from] == '/';
    if (closing) ++from;
    return text.substr(from, TagNameEnd(text, from) - from);
}

// The tags of body for which keep(text, lt) is true, each through its ">" (at most 60 bytes).
template <typename Keep>
std::vector<std::string> TagsWhere(std::string_view body, Keep keep) {
    std::vector<std::string> found;
    ForEachTag(
        body,
        [&](std::string_view text, std::size_t lt, std::size_t gt) {
            if (!keep(text, lt)) return;
            const std::size_t end = gt == std::string_view::npos ? text.size() : gt + 1;
            found.emplace_back(text.substr(lt, std::min<std::size_t>(end - lt, 60)));
        },
        [] {});
    return found;
}

bool IsNamespaceTagAt(std::string_view text, std::size_t lt) {
    bool closing = false;
    return NameAt(text, lt, closing).find(':') != std::string_view::npos;
}

}  // namespace

std::vector<std::string> NamespaceTags(std::string_view body) {
    return TagsWhere(body, IsNamespaceTagAt);
}

std::vector<std::string> OfficeTags(std::string_view body) {
    return TagsWhere(body, [](std::string_view text, std::size_t lt) {
        return IsNamespaceTagAt(text, lt) || text[lt + 1] == '!';
    });
}

std::size_t StrayClosingSpans(std::string_view body) {
    std::size_t open = 0;
    std::size_t stray = 0;
    ForEachTag(
        body,
        [&](std::string_view text, std::size_t lt, std::size_t) {
            bool closing = false;
            const std::string_view name = NameAt(text, lt, closing);
            if (name.size() != 4 || AsciiLower(name) != "span") return;
            if (!closing) {
                ++open;
            } else if (open == 0) {
                ++stray;
            } else {
                --open;
            }
        },
        [] {});
    return stray;
}

std::size_t LoneOpenings(std::string_view body) {
    std::size_t lone = 0;
    ForEachTag(
        body, [](std::string_view, std::size_t, std::size_t) {}, [&] { ++lone; });
    return lone;
}

std::string_view StyleSheetOf(std::string_view document) {
    const std::string_view head = HeadOf(document);
    const std::size_t open = FindIgnoringCase(head, "<style");
    if (open == std::string_view::npos) return {};
    const std::size_t close = FindIgnoringCase(head, "</style>", open);
    if (close == std::string_view::npos) return {};
    return head.substr(open, close + 8 - open);
}

}  // namespace sapwick::verify
