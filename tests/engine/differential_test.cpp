// The engine against its unfused form (unfused/unfused.h), which walks the text once for every
// rule: the same bytes, counters, progress and pictures on generated Word documents, on every
// input shape of the benchmarks, on the corpus, and on corpus documents cut and mutated where
// the rules meet (a "<" that begins no tag, a closing tag wrapped or in capitals, a chunk's end,
// a span closed late, a cell that ends a paragraph...).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine_fixture.h"
#include "input_shapes.h"
#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"
#include "unfused/unfused.h"
#include "word_document_generator.h"

namespace sapwick {
namespace {

using testing::kAllLevels;
using testing::LevelName;
using testing::RecordingCopier;

// Everything a run gives back: the bytes, the result, the progress it reported and the pictures
// it copied or named.
struct Run {
    std::string text;
    OptimizeResult result;
    std::vector<int> progress;
    std::vector<testing::CopiedPicture> copies;
    std::vector<testing::CopiedPicture> left;
};

template <typename Optimize>
Run RunEngine(Optimize optimize, std::string_view document, FormattingLevel level, bool batch) {
    Run run;
    RecordingCopier copier;
    OptimizeOptions options;
    options.level = level;
    options.progress = [&run](int position) { run.progress.push_back(position); };
    if (batch) options.pictures = PictureStorage::BatchCopy(copier, "report.htm");
    run.text.assign(document);
    run.result = optimize(run.text, options);
    run.copies = copier.copies;
    run.left = copier.left;
    return run;
}

// The first byte at which two texts differ, with a little of each around it.
std::string FirstDifference(const std::string& fused, const std::string& unfused) {
    const auto [a, b] = std::mismatch(fused.begin(), fused.end(), unfused.begin(), unfused.end());
    const std::size_t at = static_cast<std::size_t>(a - fused.begin());
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "first difference at byte " + std::to_string(at) + " of " +
           std::to_string(fused.size()) + " / " + std::to_string(unfused.size()) +
           "\n  fused:   «" + fused.substr(from, 120) + "»\n  unfused: «" +
           unfused.substr(from, 120) + "»";
}

// Compares the two engines on one document at every level, as a single document and as a batch
// document whose pictures are copied. Returns false at the first difference.
bool SameAsUnfused(std::string_view document, const std::string& what) {
    for (const FormattingLevel level : kAllLevels) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(what + " at " + LevelName(level) + (batch ? ", batch" : ""));
            const Run fused = RunEngine(OptimizeDocument, document, level, batch);
            const Run unfused = RunEngine(unfused::OptimizeDocument, document, level, batch);
            EXPECT_TRUE(fused.text == unfused.text) << FirstDifference(fused.text, unfused.text);
            EXPECT_EQ(fused.result.status, unfused.result.status);
            EXPECT_EQ(fused.result.tagsBefore, unfused.result.tagsBefore);
            EXPECT_EQ(fused.result.tagsAfter, unfused.result.tagsAfter);
            EXPECT_EQ(fused.progress, unfused.progress);
            EXPECT_EQ(fused.copies, unfused.copies);
            EXPECT_EQ(fused.left, unfused.left);
            if (::testing::Test::HasFailure()) return false;
        }
    }
    return true;
}

// Pieces that the mutations put in: where the rules meet, and what shifts a chunk's end.
constexpr std::string_view kPieces[] = {
    "<",
    ">",
    "< ",
    "<3",
    "</p>",
    "</P>",
    "</p\r\n>",
    "</pre>",
    "<p class=MsoNormal>",
    "<P CLASS=MsoNormal ALIGN=center>",
    "<p class=MsoNormal style='margin-left:18.0pt;text-indent:-18.0pt'>",
    "<p class=MsoNormal title='</span>'>",
    "<p class=MsoNormal title='x</span>'>a</p>",
    "</span>",
    "</span\r\n>",
    "<span style='font-size:14.0pt;color:red'>",
    "<span style='font-size: 12.0pt;font-family:Arial'>",
    "<span lang=EN-US>",
    "<span style='mso-ignore:vglayout'>",
    "</td>",
    "</TD>",
    "<td width=20 valign=top style='border:none'>",
    "<tr>",
    "<table border=1 width=100%>",
    "</table>",
    "<div align=center>",
    "</div>",
    "<h1 align=center>",
    "<!--",
    "-->",
    "<!-- a comment -->",
    "<![if !supportLists]>",
    "\r\n",
    "\n",
    "\r",
    "\xA0",
    "\xC2\xA0",
    "&nbsp;",
    " ",
    "     ",
    "<img width=10 height=20 src=\"report_files/image001.gif\" v:shapes=\"_x0000_i1025\">",
    "<img src=image002.jpg>",
    "<..>",
    "</html>",
    "<o:p>",
    "</o:p>",
    "<o:p></o:p>",
    "<st1:place w:st=\"on\">",
    "<w:sdt name=\"mark\">",
    "<a name=\"_Toc1\">",
    "<a href=\"#_Toc1\">",
    "</a>",
    "<br>",
    "<br clear=all style='page-break-before:always'>",
    "<b>",
    "</b>",
    "</b><b>",
    "<i>",
    "</i><i>",
    "word",
    "font-size: ",
};

std::string Mutated(std::string document, std::mt19937& random) {
    std::uniform_int_distribution<int> edits(1, 12);
    std::uniform_int_distribution<std::size_t> pieces(0, std::size(kPieces) - 1);
    const int count = edits(random);
    for (int i = 0; i < count && !document.empty(); ++i) {
        std::uniform_int_distribution<std::size_t> place(0, document.size() - 1);
        const std::size_t at = place(random);
        std::uniform_int_distribution<std::size_t> length(
            1, std::min<std::size_t>(64, document.size() - at));
        switch (random() % 4) {
            case 0:
            case 1:
                document.insert(at, kPieces[pieces(random)]);
                break;
            case 2:
                document.erase(at, length(random));
                break;
            default:
                document.insert(at, document.substr(at, length(random)));
                break;
        }
    }
    return document;
}

// A head (so that the document keeps its style sheet and charset) and a piece of the body of up
// to 48 KB, taken from a random place: several chunks, cut where no chunk was.
std::string Cut(const std::string& document, std::mt19937& random) {
    const std::size_t body = std::min(document.find("<body"), document.size());
    const std::size_t bodyTagEnd = std::min(document.find('>', body), document.size());
    const std::size_t rest = document.size() - bodyTagEnd;
    std::uniform_int_distribution<std::size_t> from(0, rest > 49152 ? rest - 49152 : 0);
    return document.substr(0, bodyTagEnd + 1) + document.substr(bodyTagEnd + from(random), 49152);
}

TEST(DifferentialTest, GeneratedDocumentsComeOutAsFromTheUnfusedEngine) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const std::string document = bench::GenerateWordDocument(std::size_t{8000} * seed, seed);
        if (!SameAsUnfused(document, "generated document " + std::to_string(seed))) return;
    }
}

TEST(DifferentialTest, EveryInputShapeComesOutAsFromTheUnfusedEngine) {
    for (const bench::InputShape& shape : bench::InputShapes()) {
        for (const std::size_t bytes : {std::size_t{300}, std::size_t{40000}}) {
            const std::string document = bench::InputShapeDocument(shape, bytes);
            if (!SameAsUnfused(document, std::string(shape.name))) return;
        }
    }
}

TEST(DifferentialTest, MutatedDocumentsComeOutAsFromTheUnfusedEngine) {
    std::mt19937 random(20270103);
    for (int round = 0; round < 150; ++round) {
        const std::string document =
            Mutated(bench::GenerateWordDocument(4000 + 500 * round, 100 + round), random);
        if (!SameAsUnfused(document, "mutant " + std::to_string(round))) return;
    }
}

// Documents of 256 KB or more, where the engine looks the short paragraphs it met before up in a
// memo: whole, and mutated where the memo may be misled (a closing span tag that closes a span of
// the body, a picture, a paragraph that differs from one met before by a byte).
TEST(DifferentialTest, LargeDocumentsAndTheirMutantsComeOutAsFromTheUnfusedEngine) {
    std::mt19937 random(20270105);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        const std::string document = bench::GenerateWordDocument(
            std::size_t{300000} + std::size_t{40000} * seed, 200 + seed);
        if (!SameAsUnfused(document, "large document " + std::to_string(seed))) return;
        for (int mutant = 0; mutant < 2; ++mutant) {
            if (!SameAsUnfused(Mutated(document, random), "large document " + std::to_string(seed) +
                                                              ", mutant " +
                                                              std::to_string(mutant))) {
                return;
            }
        }
    }
}

TEST(DifferentialTest, TheCorpusAndItsMutantsComeOutAsFromTheUnfusedEngine) {
    const std::vector<std::filesystem::path> documents = testing::CorpusDocuments();
    if (documents.empty()) GTEST_SKIP() << "the Word corpus is not at " << testing::CorpusFolder();
    std::mt19937 random(20270104);
    for (const std::filesystem::path& path : documents) {
        const std::string input = ReadTextDocument(path).text;
        const std::string name = path.parent_path().filename().string();
        if (!SameAsUnfused(input, name)) return;
        for (int mutant = 0; mutant < 6; ++mutant) {
            const std::string document = Mutated(Cut(input, random), random);
            if (!SameAsUnfused(document, name + ", mutant " + std::to_string(mutant))) return;
        }
    }
}

}  // namespace
}  // namespace sapwick
