// --report FILE: the record of each document and the totals of the run, as JSON lines in a file
// of their own, whatever standard error shows; the same records as --stats writes.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Runs the command line in docs on pages that succeed, warn or fail, and compares the JSON lines
// it writes with records spelled out in full. The report goes beside docs, so snapshots of the
// whole temporary folder also show a report that should not have been made. The last two tests
// take such a snapshot before the run and expect it unchanged after it.
class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteDocumentWithPictures(docs / "report.htm");
        // The picture it shows is a link out of its folder: skipped with a warning.
        WriteBytes(docs / "outside.htm",
                   WordDocument("<p class=MsoNormal><img src=\"outside_files/link.gif\"></p>"));
        WriteBytes(temp / "secret.gif", "GIF89a secret");
        fs::create_directories(docs / "outside_files");
        // The target counts from outside_files, so two steps up lead to secret.gif, next to docs
        // and outside the document's folder.
        fs::create_symlink("../../secret.gif", docs / "outside_files" / "link.gif");
        // The title and the closing tag are in place, so the missing body is the one thing left to
        // complain about.
        WriteBytes(docs / "nobody.htm", "<html><head><title>Microsoft Word</title></head></html>");
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
};

// Two documents are stored and two fail, and their records must follow the order of the arguments,
// not be grouped by how they ended.
TEST_F(ReportTest, EachDocumentIsARecordAndTheTotalsEndTheFile) {
    const CliRun run = RunCli({"-q", "--out-dir", "../out", "--report", "../run.json", "report.htm",
                               "missing.htm", "nobody.htm", "outside.htm"},
                              docs);
    EXPECT_EQ(run.exitCode, 1);
    // The skipped picture of outside.htm is not mentioned here under -q; its warning is found in
    // the report alone.
    EXPECT_EQ(run.err,
              "missing.htm: cannot be read (No such file or directory)\n"
              "nobody.htm: no <body> tag: nothing to optimize\n")
        << "standard error keeps its messages";
    // Sizes are taken from the files themselves, so a change in the output's length does not break
    // the test, while the tag counts are fixed numbers and do.
    const std::string stored = ReadBytes(temp / "out" / "report.htm");
    const std::string other = ReadBytes(temp / "out" / "outside.htm");
    const std::string reportBytes = std::to_string(ReadBytes(docs / "report.htm").size());
    const std::string outsideBytes = std::to_string(ReadBytes(docs / "outside.htm").size());
    // A failed document has a reason and no sizes, so the totals add up the two stored ones: tags
    // 9 + 4 = 13 before and 6 + 3 = 9 after. In the totals "skipped" counts documents and stays 0;
    // the picture left out is counted in "pictures_skipped".
    EXPECT_EQ(ReadBytes(temp / "run.json"),
              "{\"file\":\"report.htm\",\"status\":\"stored\",\"result\":\"../out/report.htm\","
              "\"bytes_before\":" +
                  reportBytes + ",\"bytes_after\":" + std::to_string(stored.size()) +
                  ",\"tags_before\":9,\"tags_after\":6,\"pictures_copied\":2,"
                  "\"pictures_skipped\":0}\n"
                  "{\"file\":\"missing.htm\",\"status\":\"failed\",\"reason\":\"cannot be read "
                  "(No such file or directory)\"}\n"
                  "{\"file\":\"nobody.htm\",\"status\":\"failed\",\"reason\":\"no <body> tag: "
                  "nothing to optimize\"}\n"
                  "{\"file\":\"outside.htm\",\"status\":\"stored\",\"result\":"
                  "\"../out/outside.htm\",\"bytes_before\":" +
                  outsideBytes + ",\"bytes_after\":" + std::to_string(other.size()) +
                  ",\"tags_before\":4,\"tags_after\":3,\"pictures_copied\":0,"
                  "\"pictures_skipped\":1,\"warnings\":[\"picture skipped: "
                  "outside_files/link.gif (it lies outside the document's folder)\"]}\n"
                  "{\"files\":4,\"failed\":2,\"skipped\":0,\"bytes_before\":" +
                  std::to_string(ReadBytes(docs / "report.htm").size() +
                                 ReadBytes(docs / "outside.htm").size()) +
                  ",\"bytes_after\":" + std::to_string(stored.size() + other.size()) +
                  ",\"tags_before\":13,\"tags_after\":9,\"stored\":2,\"pictures_copied\":2,"
                  "\"pictures_skipped\":1}\n");
}

TEST_F(ReportTest, StatsWritesTheSameRecordsOnStandardError) {
    const CliRun reported =
        RunCli({"--prefix", "--report", "../run.json", "report.htm", "nobody.htm"}, docs);
    // Takes away the result of the first run, so that the second starts from the same folder;
    // nobody.htm left none.
    fs::remove(docs / "opt-report.htm");
    const CliRun stats = RunCli({"--prefix", "--stats", "report.htm", "nobody.htm"}, docs);
    EXPECT_EQ(stats.exitCode, 1);
    // The whole of standard error equals the file, so with --stats the plain message about
    // nobody.htm must not appear there as well.
    EXPECT_EQ(stats.err, ReadBytes(temp / "run.json"));
    EXPECT_EQ(reported.err, "nobody.htm: no <body> tag: nothing to optimize\n");
}

// The file named for the report is also the second document, and opening it for writing would
// destroy that document before it was read.
TEST_F(ReportTest, AReportOverADocumentOfTheRunIsRefusedBeforeAnythingIsWritten) {
    const auto before = FolderContents(temp.Path());
    const CliRun run =
        RunCli({"--prefix", "--report", "nobody.htm", "report.htm", "nobody.htm"}, docs);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err).front(), "sapwick-cli: --report nobody.htm is a FILE of this run");
    // The first document has no such clash, yet it must not be converted either.
    EXPECT_EQ(FolderContents(temp.Path()), before);
}

TEST_F(ReportTest, AReportThatCannotBeWrittenStopsTheRunBeforeAnyDocument) {
    const auto before = FolderContents(temp.Path());
    const CliRun run = RunCli({"--prefix", "--report", "../none/run.json", "report.htm"}, docs);
    // Exit code 1, unlike the 2 of the refusal above: the command line is in order, but the folder
    // none does not exist, and the run must not create it.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "sapwick-cli: --report ../none/run.json cannot be written (No such file or "
              "directory)\n");
    EXPECT_EQ(FolderContents(temp.Path()), before);
}

}  // namespace
}  // namespace sapwick::cli_testing
