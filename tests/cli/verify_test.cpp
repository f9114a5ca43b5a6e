// --verify: each result is compared with its document before it is stored; one that lost words,
// pictures, links, tables or line breaks fails its FILE and is written nowhere, in any mode.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Pages the optimizer damaged when these tests were written, each with the line --verify gives
// it (as a UTF-8 terminal shows it, after the FILE's name; BYTE stands for the position of
// "Карлос" in the page). The tests take the first one it still damages, so that mending one
// moves them on to the next; when it damages none, add a page it still damages.
struct DamagedPage {
    const char* what;
    std::string windows1251;  // what stands between "Карлос" and "Кастанеда", or a whole body
    std::string utf8;  // the same in UTF-8
    std::string report;
};

const std::string kCarlos = "\xca\xe0\xf0\xeb\xee\xf1";
const std::string kCastaneda = "\xca\xe0\xf1\xf2\xe0\xed\xe5\xe4\xe0";
const std::string kGlued =
    "2 words changed (first: 'Карлос Кастанеда' became 'КарлосКастанеда' at "
    "byte BYTE)";

const DamagedPage kDamagedPages[] = {
    {"an XHTML line break glues the words around it", "<br/>", "<br/>",
     kGlued + "; 1 line break lost"},
    {"a rule inside a paragraph glues them", "<hr>", "<hr>", kGlued},
    {"a page break inside a paragraph glues them",
     "<br clear=all style='page-break-before:always'>",
     "<br clear=all style='page-break-before:always'>", kGlued},
    {"a target named by id is dropped with the attributes of its tag",
     "<p class=MsoNormal><b id=\xe3\xeb\xe0\xe2\xe0>" + kCarlos +
         "</b></p>\r\n<p class=MsoNormal><a href=\"#\xe3\xeb\xe0\xe2\xe0\">" + kCastaneda +
         "</a></p>",
     "<p class=MsoNormal><b id=глава>Карлос</b></p>\r\n"
     "<p class=MsoNormal><a href=\"#глава\">Кастанеда</a></p>",
     "1 internal link broken (first: #глава)"},
};

// A page's body: the words around the markup, or the markup itself when it is a whole body.
std::string DamagedBody(const std::string& markup, const std::string& carlos,
                        const std::string& castaneda) {
    if (markup.starts_with("<p")) return markup;
    return "<p class=MsoNormal>" + carlos + markup + castaneda + "</p>";
}

// The report of document, a page made of candidate, after the FILE's name.
std::string ReportOf(const DamagedPage& page, const std::string& document,
                     const std::string& carlos) {
    std::string report = ": " + page.report;
    const std::size_t at = report.find("BYTE");
    if (at != std::string::npos) report.replace(at, 4, std::to_string(document.find(carlos) + 1));
    return report;
}

// The first of kDamagedPages that the optimizer damages still, or nullptr.
const DamagedPage* FirstDamagedPage() {
    static const DamagedPage* const found = [] {
        TempFolder temp;
        for (const DamagedPage& page : kDamagedPages) {
            WriteBytes(temp / "page.htm",
                       WordDocument(DamagedBody(page.windows1251, kCarlos, kCastaneda)));
            if (RunCli({"--verify", "page.htm"}, temp.Path()).exitCode == 1) return &page;
        }
        return static_cast<const DamagedPage*>(nullptr);
    }();
    return found;
}

class VerifyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        damaged = FirstDamagedPage();
        if (!damaged) GTEST_SKIP() << "the optimizer damages none of the pages: add one it does";
        // The page also shows a picture, which --out-dir and -o would copy.
        glued = WordDocument(DamagedBody(damaged->windows1251, kCarlos, kCastaneda) +
                             "\r\n<p class=MsoNormal><img width=20 height=10 "
                             "src=\"glued_files/image001.gif\"></p>");
        WriteBytes(docs / "glued.htm", glued);
        WriteBytes(docs / "glued_files" / "image001.gif", "GIF89a glued");
        WriteDocumentWithPictures(docs / "report.htm");
    }

    std::string GluedReport(const std::string& document) const {
        return ReportOf(*damaged, document, kCarlos);
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
    const DamagedPage* damaged = nullptr;
    std::string glued;
};

TEST_F(VerifyTest, AFailingResultIsWrittenInNoMode) {
    const std::map<std::string, std::string> before = FolderContents(temp.Path());
    // Not even the output folder is made for a result that is written nowhere.
    const std::vector<std::vector<std::string>> cases = {
        {"glued.htm"},
        {"-o", "../result.htm", "glued.htm"},
        {"--replace", "glued.htm"},
        {"--prefix", "glued.htm"},
        {"--out-dir", "../out", "glued.htm"},
        {"--charset", "utf-8", "--out-dir", "../out", "glued.htm"},
    };
    for (std::vector<std::string> arguments : cases) {
        SCOPED_TRACE(arguments.front());
        arguments.insert(arguments.begin(), "--verify");
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "glued.htm" + GluedReport(glued) + "\n");
        EXPECT_EQ(FolderContents(temp.Path()), before) << "no result, no picture, no folder";
    }
}

TEST_F(VerifyTest, APassingResultIsTheResultWithoutTheCheck) {
    for (const char* mode : {"--out-dir", "--prefix"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> arguments = {mode};
        if (std::string(mode) == "--out-dir") arguments.push_back("../plain");
        arguments.push_back("report.htm");
        EXPECT_EQ(RunCli(arguments, docs).exitCode, 0);
        const std::map<std::string, std::string> plain = FolderContents(temp.Path());
        fs::remove_all(temp / "plain");
        fs::remove(docs / "opt-report.htm");

        arguments.insert(arguments.begin(), "--verify");
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FolderContents(temp.Path()), plain);
        fs::remove_all(temp / "plain");
        fs::remove(docs / "opt-report.htm");
    }
    const CliRun single = RunCli({"--verify", "report.htm"}, docs);
    EXPECT_EQ(single.exitCode, 0);
    EXPECT_EQ(single.out, RunCli({"report.htm"}, docs).out);
}

TEST_F(VerifyTest, ReplaceKeepsEachFailingDocumentAndTheTotalsCountIt) {
    const std::string report = ReadBytes(docs / "report.htm");
    const std::string optimized = RunCli({"report.htm"}, docs).out;
    const CliRun run =
        RunCli({"--replace", "--verify", "--stats", "glued.htm", "report.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    EXPECT_EQ(lines[0].rfind("{\"file\":\"glued.htm\",\"status\":\"verify_failed\",\"reason\":", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"file\":\"report.htm\",\"status\":\"stored\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("{\"files\":2,\"failed\":1,\"skipped\":0,\"verify_failed\":1,"
                             "\"bytes_before\":" +
                                 std::to_string(report.size()) + ",",
                             0),
              0u)
        << lines[2];
    EXPECT_EQ(ReadBytes(docs / "glued.htm"), glued);
    EXPECT_EQ(ReadBytes(docs / "report.htm"), optimized);

    const CliRun unchecked = RunCli({"--prefix", "--stats", "glued.htm"}, docs);
    EXPECT_EQ(Lines(unchecked.err).back().find("verify_failed"), std::string::npos)
        << "only a checking run counts what failed the check";
}

TEST_F(VerifyTest, TheWordsOfTheReportAreShownInUtf8WhateverTheTerminalSays) {
    for (const char* locale : {"C.UTF-8", "C", "POSIX"}) {
        SCOPED_TRACE(locale);
        const BeforeStart inLocale = [locale] { return ::setenv("LC_ALL", locale, 1) == 0; };
        const CliRun run = RunCli({"--verify", "glued.htm"}, docs, "", inLocale);
        EXPECT_EQ(run.err, "glued.htm" + GluedReport(glued) + "\n");
    }
}

TEST_F(VerifyTest, AUtf8DocumentIsReportedInItsOwnWords) {
    const std::string page =
        WordDocument(DamagedBody(damaged->utf8, "Карлос", "Кастанеда"), "utf-8");
    WriteBytes(docs / "utf8.htm", page);
    const CliRun run = RunCli({"--verify", "utf8.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "utf8.htm" + ReportOf(*damaged, page, "Карлос") + "\n");
}

}  // namespace
}  // namespace sapwick::cli_testing
