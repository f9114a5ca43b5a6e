/*
 * Compares the bodies of two documents and turns the differences into counts, then into one line
 * of text. CompareDocuments reads each body into a BodyReading and takes words, pictures and
 * structure from it; the input is read again only when the words differ, to find the byte of the
 * first change. Missing pairs off picture names and link targets, and Lost subtracts counts.
 * Passed and Summary test the same fields, so a new kind of loss has to be added to both.
 */
#include "sapwick/verify/document_check.h"

#include <unordered_map>

#include "body_reading.h"
#include "sapwick/verify/document_words.h"
#include "visible_words.h"

namespace sapwick::verify {

namespace {

constexpr std::size_t kShownPictures = 3;
constexpr std::size_t kShownTagBytes = 80;

// Cuts after the last slash of either kind, so "a/b\c.gif" gives "c.gif"; a source without one is
// its own name. The result is a view into source.
std::string_view FileName(std::string_view source) {
    const std::size_t slash = source.find_last_of("/\\");
    return slash == std::string_view::npos ? source : source.substr(slash + 1);
}

// The keys of the items of input that result lacks, in input's order: each item of result makes
// up for one of input with the same key.
template <typename KeyOf>
std::vector<std::string_view> Missing(const std::vector<std::string>& input,
                                      const std::vector<std::string>& result, KeyOf keyOf) {
    // The keys are views into the strings of input and result, so both vectors must outlive this
    // map, and input must outlive the returned list.
    std::unordered_map<std::string_view, std::size_t> left;
    for (const std::string& item : result)
        ++left[keyOf(item)];
    std::vector<std::string_view> missing;
    for (const std::string& item : input) {
        // A key that result never had is created here with count 0 and so is reported. With input
        // a, a, b and result a, c, the first a uses up the one count, and the second a and b are
        // missing.
        std::size_t& count = left[keyOf(item)];
        if (count == 0) {
            missing.push_back(keyOf(item));
        } else {
            --count;
        }
    }
    return missing;
}

// The counts are unsigned: 2 before and 3 after would wrap to a huge number without the test, so a
// gain gives 0.
std::size_t Lost(std::size_t before, std::size_t after) {
    return before > after ? before - after : 0;
}

// Only an "s" is added, also for 0, so thing must be a singular whose plural is formed that way.
std::string Counted(std::size_t count, std::string_view thing) {
    std::string text = std::to_string(count) + " " + std::string(thing);
    if (count != 1) text.push_back('s');
    return text;
}

// At most kShownTagBytes bytes, never cut inside a UTF-8 character (before a continuation byte,
// which in a one-byte charset is a letter of its own and only shortens the text).
std::string ShownTag(std::string_view tag) {
    if (tag.size() <= kShownTagBytes) return std::string(tag) + ">";
    // tag is longer than the limit here, so tag[cut] exists. If a two-byte character fills bytes
    // 79 and 80, tag[80] is its continuation byte, cut steps back to 79 and the whole character is
    // left out.
    std::size_t cut = kShownTagBytes;
    while (cut > 0 && (static_cast<unsigned char>(tag[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(tag.substr(0, cut)) + "...>";
}

// "1 table, 2 rows and 3 cells lost", naming only what was lost.
std::string TablesLost(const DocumentCheck& check) {
    std::vector<std::string> parts;
    if (check.lostTables > 0) parts.push_back(Counted(check.lostTables, "table"));
    if (check.lostRows > 0) parts.push_back(Counted(check.lostRows, "row"));
    if (check.lostCells > 0) parts.push_back(Counted(check.lostCells, "cell"));
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // The last part gets " and ", those between get a comma; with two parts there is only the
        // " and ".
        if (k > 0) text.append(k + 1 == parts.size() ? " and " : ", ");
        text.append(parts[k]);
    }
    return text.empty() ? text : text + " lost";
}

}  // namespace

// Gains in tables, rows, cells and line breaks were already clamped to 0 by Lost, so only losses
// of these fail the check.
bool DocumentCheck::Passed() const {
    return words.changed == 0 && lostPictures.empty() && brokenLinks == 0 && lostTables == 0 &&
           lostRows == 0 && lostCells == 0 && lostLineBreaks == 0 && strayTextTags == 0;
}

DocumentCheck CompareDocuments(std::string_view input, std::string_view result) {
    const bool utf8 = IsUtf8Document(input);
    // Each body found by the same walk that reads it.
    const BodyReading inputReading(AfterBodyStartTag(input), utf8, false, BodyEnd::FirstHtmlTag);
    const BodyReading resultReading(AfterBodyStartTag(result), utf8, false, BodyEnd::FirstHtmlTag);
    const std::string_view inputBody = inputReading.Body();
    DocumentCheck check;
    // The word lists are built only when the visible texts do not hold the same words.
    if (!SameWords(inputReading.VisibleText(), resultReading.VisibleText(), utf8)) {
        check.words = CompareWords(inputReading.Words(), resultReading.Words());
        // Read once more, keeping where each byte came from: only for the report.
        const BodyReading traced(inputBody, utf8, true);
        const std::vector<std::string_view> words = traced.Words();
        // Body() is a view into input, so the pointer difference is its offset there. An empty
        // body may have no data pointer, as when there is no body tag, and counts as offset 0.
        const std::size_t bodyStart = inputBody.empty() ? 0 : inputBody.data() - input.data();
        const std::size_t word = check.words.firstInputWord;
        // Offsets are 0-based, the report 1-based: a body at offset 200 and a word at 34 in it
        // give byte 235. When the change comes after the input's last word, the end of the body
        // stands in.
        check.firstChangeByte =
            bodyStart + (word < words.size() ? traced.OffsetOf(words[word]) : inputBody.size()) + 1;
    }
    // Pictures by file name: the result may point them into another folder.
    for (const std::string_view name :
         Missing(inputReading.PictureSources(), resultReading.PictureSources(), FileName))
        check.lostPictures.emplace_back(name);
    check.input = inputReading.Structure();
    check.result = resultReading.Structure();
    // Links that found no target in the input are not in its list, so they never count as broken.
    // A repeated link counts once for each time the result lacks it.
    const std::vector<std::string_view> broken =
        Missing(check.input.resolvingLinks, check.result.resolvingLinks,
                [](std::string_view link) { return link; });
    check.brokenLinks = broken.size();
    if (!broken.empty()) check.firstBrokenLink = broken.front();
    check.lostTables = Lost(check.input.tables, check.result.tables);
    check.lostRows = Lost(check.input.rows, check.result.rows);
    check.lostCells = Lost(check.input.cells, check.result.cells);
    check.lostLineBreaks = Lost(check.input.lineBreaks, check.result.lineBreaks);
    // The arguments are swapped on purpose: here growth is the fault, so 1 in the input and 3 in
    // the result give 2.
    check.strayTextTags = Lost(check.result.strayTextTags, check.input.strayTextTags);
    if (check.strayTextTags > 0) check.firstStrayTextTag = check.result.firstStrayTextTag;
    return check;
}

std::string Summary(const DocumentCheck& check) {
    std::vector<std::string> parts;
    const WordChanges& words = check.words;
    if (words.changed > 0) {
        parts.push_back(Counted(words.changed, "word") + " changed (first: '" + words.before +
                        "' became '" + words.after + "' at byte " +
                        std::to_string(check.firstChangeByte) + ")");
    }
    if (!check.lostPictures.empty()) {
        std::string names;
        for (std::size_t k = 0; k < check.lostPictures.size() && k < kShownPictures; ++k)
            names.append(k > 0 ? ", " : "").append(check.lostPictures[k]);
        // The count in front still covers all of them: five lost pictures show three names and
        // then the dots.
        if (check.lostPictures.size() > kShownPictures) names.append(", ...");
        parts.push_back(Counted(check.lostPictures.size(), "picture") + " lost (" + names + ")");
    }
    if (check.brokenLinks > 0) {
        parts.push_back(Counted(check.brokenLinks, "internal link") + " broken (first: #" +
                        check.firstBrokenLink + ")");
    }
    if (const std::string tables = TablesLost(check); !tables.empty()) parts.push_back(tables);
    if (check.lostLineBreaks > 0)
        parts.push_back(Counted(check.lostLineBreaks, "line break") + " lost");
    if (check.strayTextTags > 0) {
        parts.push_back(Counted(check.strayTextTags, "tag") +
                        " with stray attribute text (first: " + ShownTag(check.firstStrayTextTag) +
                        ")");
    }
    std::string line;
    for (const std::string& part : parts)
        line.append(line.empty() ? "" : "; ").append(part);
    return line;
}

}  // namespace sapwick::verify
