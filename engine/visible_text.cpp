#include "visible_text.h"

#include <string>

#include "scanner.h"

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
        const std::size_t lt = FindTagStart(text, i);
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

VisibleText ParagraphText(std::string_view fragment) {
    // The fragment is read as if blanks and then CR LF pairs had been removed, collecting the
    // visible text only as far as the verdict needs it: the runs that follow the first ">" after
    // the start or after a "<", up to the next "<".
    std::size_t visibleLength = 0;  // what is visible so far is always the start of "&nbsp;"
    std::size_t i = 0;
    while (true) {
        // Up to the next ">" nothing counts, blanks and line breaks included.
        const std::size_t gt = fragment.find('>', i);
        if (gt == std::string_view::npos) break;
        bool pendingReturn = false;  // a CR that may start a CR LF pair
        for (i = gt + 1; i < fragment.size(); ++i) {
            const char c = fragment[i];
            if (c == ' ') continue;
            if (pendingReturn) {
                pendingReturn = false;
                if (c == '\n') continue;   // the pair goes
                return VisibleText::Some;  // a CR can be no part of "&nbsp;"
            }
            if (c == '\r') {
                pendingReturn = true;
                continue;
            }
            if (c == '<' && BeginsTagAt(fragment, i)) break;
            // Anything that cannot continue "&nbsp;" decides the verdict.
            if (visibleLength == kNbsp.size() || kNbsp[visibleLength] != c)
                return VisibleText::Some;
            ++visibleLength;
        }
        if (pendingReturn) return VisibleText::Some;  // a lone CR is visible
        if (i >= fragment.size()) break;
    }
    if (visibleLength == kNbsp.size()) return VisibleText::OnlyNbsp;
    return visibleLength > 0 ? VisibleText::Some : VisibleText::None;
}

namespace {

// The last visible byte of text[from, end) that holds no tag, or npos.
std::size_t LastVisibleInRun(std::string_view text, std::size_t from, std::size_t end) {
    for (std::size_t i = end; i > from; --i) {
        const char c = text[i - 1];
        if (c == ' ') continue;
        if (c == ';' && i - from >= kNbsp.size() && NbspAt(text, i - kNbsp.size())) {
            i -= kNbsp.size() - 1;
            continue;
        }
        return i - 1;
    }
    return std::string_view::npos;
}

std::size_t LastVisibleScanningForward(std::string_view text, std::size_t from) {
    std::size_t last = std::string_view::npos;
    ForEachOutsideRun(text, from, [&](std::size_t offset, std::size_t length) {
        const std::size_t found = LastVisibleInRun(text, offset, offset + length);
        if (found != std::string_view::npos) last = found;
    });
    return last;
}

}  // namespace

// The last "<" that begins a tag or ">" before end and at or after from, or npos.
std::size_t LastBracketBefore(std::string_view text, std::size_t from, std::size_t end) {
    while (end > from) {
        --end;
        if ((text[end] == '<' && BeginsTagAt(text, end)) || text[end] == '>') return end;
    }
    return std::string_view::npos;
}

std::size_t LastVisibleOffset(std::string_view text, std::size_t from) {
    // Walked from the end, where the answer usually is. What a byte is depends on the bracket
    // before it: after "<" it belongs to a tag, after ">" (or none) it is text. A "<" after the
    // last ">" has no end and makes text of what follows it: the walk from the front knows that.
    const std::size_t lastGt = text.rfind('>');
    if (lastGt == std::string_view::npos || lastGt < from ||
        FindTagStart(text, lastGt) != std::string_view::npos) {
        return LastVisibleScanningForward(text, from);
    }
    std::size_t end = text.size();  // text[end..] has been looked at
    while (end > from) {
        const std::size_t bracket = LastBracketBefore(text, from, end);
        if (bracket == std::string_view::npos) return LastVisibleInRun(text, from, end);
        if (text[bracket] == '<') {
            // What follows a "<" up to end belongs to a tag.
            end = bracket;
            continue;
        }
        const std::size_t found = LastVisibleInRun(text, bracket + 1, end);
        if (found != std::string_view::npos) return found;
        const std::size_t before = LastBracketBefore(text, from, bracket);
        if (before == std::string_view::npos || text[before] == '>') {
            return bracket;  // a ">" outside any tag is text
        }
        end = before;  // the tag from "<" through ">" is skipped
    }
    return std::string_view::npos;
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
