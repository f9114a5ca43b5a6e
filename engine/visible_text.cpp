#include "visible_text.h"

#include <string>

namespace sapwick {

namespace {

constexpr std::string_view kNbsp = "&nbsp;";

bool NbspAt(std::string_view text, std::size_t i) {
    return text.compare(i, kNbsp.size(), kNbsp) == 0;
}

// Calls visit(offset, length) for every run of text that stands outside tags.
template <typename Visit>
void ForEachOutsideRun(std::string_view text, std::size_t from, Visit visit) {
    std::size_t i = from;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            visit(i, text.size() - i);
            return;
        }
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos) {  // not a tag: the rest is text
            visit(i, text.size() - i);
            return;
        }
        if (lt > i) visit(i, lt - i);
        i = gt + 1;
    }
}

}  // namespace

int ParagraphText(std::string_view fragment) {
    // Streams the fragment with blanks and then CR LF pairs removed, collecting the visible text
    // only as far as the verdict needs it.
    char visible[7];
    std::size_t visibleLength = 0;
    bool collecting = false;
    char pending = 0;  // a CR that may start a CR LF pair
    bool hasPending = false;
    const auto take = [&](char c) {
        if (!collecting) {
            if (c == '>') collecting = true;
            return;
        }
        if (c == '<') {
            collecting = false;
            return;
        }
        if (visibleLength < sizeof visible) visible[visibleLength] = c;
        ++visibleLength;
    };
    for (const char c : fragment) {
        if (c == ' ') continue;
        if (hasPending) {
            hasPending = false;
            if (c == '\n') continue;  // the pair goes
            take(pending);
        }
        if (c == '\r') {
            pending = c;
            hasPending = true;
            continue;
        }
        take(c);
    }
    if (hasPending) take(pending);
    if (visibleLength == kNbsp.size() && std::string_view(visible, kNbsp.size()) == kNbsp) return 0;
    return visibleLength > 0 ? 1 : -1;
}

std::size_t LastVisibleOffset(std::string_view text, std::size_t from) {
    std::size_t last = std::string_view::npos;
    ForEachOutsideRun(text, from, [&](std::size_t offset, std::size_t length) {
        const std::size_t end = offset + length;
        for (std::size_t i = offset; i < end; ++i) {
            if (text[i] == ' ') continue;
            if (i + kNbsp.size() <= end && NbspAt(text, i)) {
                i += kNbsp.size() - 1;
                continue;
            }
            last = i;
        }
    });
    return last;
}

bool HasVisibleText(std::string_view textWithoutTags) {
    for (std::size_t i = 0; i < textWithoutTags.size(); ++i) {
        if (textWithoutTags[i] == ' ') continue;
        if (NbspAt(textWithoutTags, i)) {
            i += kNbsp.size() - 1;
            continue;
        }
        return true;
    }
    return false;
}

bool HasBlankOutsideTags(std::string_view fragment) {
    bool found = false;
    ForEachOutsideRun(fragment, 0, [&](std::size_t offset, std::size_t length) {
        const std::string_view run = fragment.substr(offset, length);
        if (run.find(' ') != std::string_view::npos || run.find(kNbsp) != std::string_view::npos) {
            found = true;
        }
    });
    return found;
}

}  // namespace sapwick
