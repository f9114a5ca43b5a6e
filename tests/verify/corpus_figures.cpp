// Prints the structure figures of the Word corpus at every level: internal links that resolve,
// tables, rows and cells, line breaks and tags with stray attribute text, in the inputs and in
// the results, and each document's check line where it fails; then the markup figures: Office
// namespace tags and closing spans without their span left in the results, charset lines that
// name another charset than a browser takes from the input, results that keep their style sheet
// and every word when optimized again, and the lone "<" kept (and the words) when every "&lt;"
// that begins no tag is written as a bare "<". Not a test: the figures before and after a change
// of the optimizer.
//   build/bin/verify_corpus_figures [CORPUS_FOLDER]
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine_fixture.h"
#include "sapwick/document_facts.h"
#include "sapwick/verify/document_check.h"
#include "sapwick/verify/document_words.h"
#include "sapwick/verify/markup_faults.h"

namespace {

namespace fs = std::filesystem;
using sapwick::verify::DocumentCheck;
using sapwick::verify::PageStructure;

// Sums over all documents at one level, kept once for the inputs and once for the results so that
// the two printed rows can be compared.
struct Totals {
    std::size_t links = 0, tables = 0, rows = 0, cells = 0, lineBreaks = 0, strayTextTags = 0;
    void Add(const PageStructure& structure) {
        links += structure.resolvingLinks.size();
        tables += structure.tables;
        rows += structure.rows;
        cells += structure.cells;
        lineBreaks += structure.lineBreaks;
        strayTextTags += structure.strayTextTags;
    }
};

// What the checks found, over all documents, and in how many documents.
struct Found {
    // The same fields serve two rows: Add sums the losses themselves, AddDocument counts the
    // documents that have any.
    std::size_t words = 0, pictures = 0, links = 0, tables = 0, rows = 0, cells = 0, lineBreaks = 0,
                strayText = 0;
    void Add(const DocumentCheck& check) {
        words += check.words.changed;
        pictures += check.lostPictures.size();
        links += check.brokenLinks;
        tables += check.lostTables;
        rows += check.lostRows;
        cells += check.lostCells;
        lineBreaks += check.lostLineBreaks;
        strayText += check.strayTextTags;
    }
    void AddDocument(const DocumentCheck& check) {
        // Going through a fresh Found reuses the mapping in Add, so a new figure needs its line in
        // both methods. Each comparison then adds 0 or 1: a document with three lost pictures adds
        // 3 through Add but 1 here. A document with several kinds of loss counts once under each
        // kind.
        Found one;
        one.Add(check);
        words += one.words > 0;
        pictures += one.pictures > 0;
        links += one.links > 0;
        tables += one.tables > 0;
        rows += one.rows > 0;
        cells += one.cells > 0;
        lineBreaks += one.lineBreaks > 0;
        strayText += one.strayText > 0;
    }
};

// Names are padded to 12 columns, exactly the length of "in documents"; a longer name would push
// its row out of line.
void Print(const char* name, const Found& found) {
    std::printf(
        "%-12s words changed %zu, pictures lost %zu, links broken %zu, tables/rows/cells"
        " lost %zu/%zu/%zu, line breaks lost %zu, stray-text tags %zu\n",
        name, found.words, found.pictures, found.links, found.tables, found.rows, found.cells,
        found.lineBreaks, found.strayText);
}

void Print(const char* name, const Totals& totals) {
    std::printf(
        "%-12s links resolving %5zu  tables %4zu  rows %5zu  cells %5zu  line breaks %4zu"
        "  stray-text tags %4zu\n",
        name, totals.links, totals.tables, totals.rows, totals.cells, totals.lineBreaks,
        totals.strayTextTags);
}

// The markup figures of one level, over all documents, and in how many documents.
struct Markup {
    std::size_t namespaceTags = 0, strayClosingSpans = 0, otherCharsets = 0, styleSheets = 0,
                styleSheetsKept = 0, secondPassWordsChanged = 0, loneInInputs = 0,
                loneInResults = 0, loneAsEntities = 0, loneWordsChanged = 0;
    std::size_t namespaceDocuments = 0, strayDocuments = 0, secondPassDocuments = 0,
                loneDocuments = 0, loneDocumentsChanged = 0;
};

// The document with every "&lt;" that begins no tag when written as "<" so written: a page that a
// person edited by hand, or Word 97 text.
std::string WithBareLessThans(std::string_view document) {
    std::string out;
    out.reserve(document.size());
    for (std::size_t at = 0; at < document.size();) {
        if (document.compare(at, 4, "&lt;") == 0) {
            const std::string written = "<" + std::string(document.substr(at + 4, 1));
            if (!sapwick::BeginsTagAt(written, 0)) {
                out.push_back('<');
                at += 4;
                continue;
            }
        }
        out.push_back(document[at++]);
    }
    return out;
}

std::size_t Occurrences(std::string_view text, std::string_view pattern) {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

void AddMarkup(const std::string& input, const std::string& optimized,
               sapwick::FormattingLevel level, Markup& markup) {
    namespace verify = sapwick::verify;
    const std::string_view body = verify::BodyOf(optimized);
    const std::size_t namespaceTags = verify::NamespaceTags(body).size();
    markup.namespaceTags += namespaceTags;
    markup.namespaceDocuments += namespaceTags > 0;
    const std::size_t stray = verify::StrayClosingSpans(body);
    markup.strayClosingSpans += stray;
    markup.strayDocuments += stray > 0;
    const std::string browser = sapwick::testing::BrowserCharset(input);
    if (!browser.empty() && sapwick::AsciiLower(sapwick::testing::MetaCharset(optimized)) !=
                                sapwick::AsciiLower(browser)) {
        ++markup.otherCharsets;
    }
    const std::string second = sapwick::testing::OptimizeDocumentText(optimized, level);
    const std::string_view styleSheet = verify::StyleSheetOf(optimized);
    if (!styleSheet.empty()) {
        ++markup.styleSheets;
        markup.styleSheetsKept += verify::StyleSheetOf(second) == styleSheet;
    }
    const std::size_t changed = verify::CompareDocuments(optimized, second).words.changed;
    markup.secondPassWordsChanged += changed;
    markup.secondPassDocuments += changed > 0;
    const std::string bare = WithBareLessThans(input);
    const std::size_t lone = verify::LoneOpenings(verify::BodyOf(bare));
    if (lone == 0) return;
    const std::string bareResult = sapwick::testing::OptimizeDocumentText(bare, level);
    markup.loneInInputs += lone;
    markup.loneInResults += verify::LoneOpenings(verify::BodyOf(bareResult));
    markup.loneAsEntities +=
        Occurrences(verify::BodyOf(bareResult), "&lt;") - Occurrences(verify::BodyOf(bare), "&lt;");
    const std::size_t lost = verify::CompareDocuments(bare, bareResult).words.changed;
    markup.loneWordsChanged += lost;
    ++markup.loneDocuments;
    markup.loneDocumentsChanged += lost > 0;
}

void Print(const Markup& markup, std::size_t documents) {
    std::printf(
        "markup       Office namespace tags %zu (in %zu documents), closing spans without a span "
        "%zu (in %zu), charset lines unlike the browser's %zu\n",
        markup.namespaceTags, markup.namespaceDocuments, markup.strayClosingSpans,
        markup.strayDocuments, markup.otherCharsets);
    std::printf(
        "second pass  style sheets kept %zu of %zu, words changed %zu (in %zu of %zu documents)\n",
        markup.styleSheetsKept, markup.styleSheets, markup.secondPassWordsChanged,
        markup.secondPassDocuments, documents);
    std::printf(
        "lone \"<\"   in the inputs with bare \"<\" %zu, kept in the results %zu bare and %zu as "
        "\"&lt;\" (a tag followed them), words changed %zu (in %zu of %zu documents)\n",
        markup.loneInInputs, markup.loneInResults, markup.loneAsEntities, markup.loneWordsChanged,
        markup.loneDocumentsChanged, markup.loneDocuments);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path corpus = argc > 1 ? fs::path(argv[1]) : sapwick::testing::CorpusFolder();
    const std::vector<fs::path> paths = sapwick::testing::CorpusDocuments(corpus);
    if (paths.empty()) {
        std::fprintf(stderr, "no corpus manifest at %s\n", (corpus / "MANIFEST.tsv").c_str());
        return 2;
    }
    std::vector<std::string> inputs;
    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        names.push_back(fs::relative(path, corpus).string());
        inputs.push_back(sapwick::testing::ReadFile(path.string()));
    }
    for (const sapwick::FormattingLevel level : sapwick::testing::kAllLevels) {
        Totals input;
        Totals result;
        Found found;
        Found documents;
        Markup markup;
        std::printf("== %s\n", sapwick::testing::LevelName(level));
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            const std::string optimized = sapwick::testing::OptimizeDocumentText(inputs[k], level);
            const DocumentCheck check = sapwick::verify::CompareDocuments(inputs[k], optimized);
            input.Add(check.input);
            result.Add(check.result);
            found.Add(check);
            documents.AddDocument(check);
            AddMarkup(inputs[k], optimized, level, markup);
            if (!check.Passed())
                std::printf("%s: %s\n", names[k].c_str(), sapwick::verify::Summary(check).c_str());
        }
        Print("input", input);
        Print("result", result);
        Print("found", found);
        Print("in documents", documents);
        Print(markup, inputs.size());
    }
}
