// What a batch refuses before it reads anything: results that would share a picture folder in
// --out-dir, a file given twice, and a result that would overwrite a FILE of the batch.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Runs the command line program on batches whose results would collide, then checks the exit code,
// the reported reasons and the bytes left on disk. SetUp builds pages that share a stem and puts
// an older out/a.htm in the way; the runs start in docs, so ../out is its neighbour. Snapshots and
// single-file results are taken before the batch, because the batch may change the files they come
// from.
class ConflictTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* file : {"a.htm", "a.html", "x/index.htm", "y/index.htm", "b.htm"})
            WriteDocumentWithPictures(docs / file);
        WriteBytes(temp / "out" / "a.htm", "earlier result");
    }

    TempFolder temp;
    // Has to stay below temp: members are initialized in declaration order, and docs is built from
    // temp.
    const fs::path docs = temp / "docs";
};

TEST_F(ConflictTest, DocumentsWithOneStemInOutDirAreConflictsAndNeitherIsWritten) {
    const std::map<std::string, std::string> sources = FolderContents(docs);
    const CliRun run = RunCli({"--out-dir", "../out", "--stats", "a.htm", "x/index.htm", "b.htm",
                               "a.html", "y/index.htm"},
                              docs);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 6u) << run.err;
    // With --stats a refused document is a record like the others.
    EXPECT_EQ(lines[0],
              "{\"file\":\"a.htm\",\"status\":\"failed\",\"reason\":\"conflicts with a.html: both "
              "would put their pictures into ../out/a (neither is written)\"}");
    EXPECT_EQ(
        lines[1],
        "{\"file\":\"x/index.htm\",\"status\":\"failed\",\"reason\":\"conflicts with "
        "y/index.htm: both would put their pictures into ../out/index (neither is written)\"}");
    // rfind with position 0 can match at the start only, so this is a prefix test and the rest of
    // the record is not pinned.
    EXPECT_EQ(lines[2].rfind("{\"file\":\"b.htm\",\"status\":\"stored\",", 0), 0u);
    EXPECT_EQ(lines[3],
              "{\"file\":\"a.html\",\"status\":\"failed\",\"reason\":\"conflicts with a.htm: both "
              "would put their pictures into ../out/a (neither is written)\"}");
    EXPECT_EQ(
        lines[4],
        "{\"file\":\"y/index.htm\",\"status\":\"failed\",\"reason\":\"conflicts with "
        "x/index.htm: both would put their pictures into ../out/index (neither is written)\"}");
    EXPECT_EQ(lines[5].rfind("{\"files\":5,\"failed\":4,", 0), 0u);

    std::map<std::string, std::string> out = FolderContents(temp / "out");
    // operator[] would add an empty entry if the earlier result were gone. This comparison fails
    // then, and the erase keeps the count below to what the run itself wrote.
    EXPECT_EQ(out["a.htm"], "earlier result");
    out.erase("a.htm");
    EXPECT_EQ(out.size(), 4u) << "b.htm, its picture folder and its two pictures";
    EXPECT_TRUE(out.count("b.htm") && out.count("b/image002.gif"));
    EXPECT_EQ(FolderContents(docs), sources);
}

// b_files.htm gives its stem as the folder, b_files; b has no dot, so _files is appended and it
// asks for b_files as well. The stems differ, yet the folder is one.
TEST_F(ConflictTest, ANameWithoutADotSharesTheFolderOfNAME_files) {
    fs::copy(docs / "b.htm", docs / "b");
    fs::copy(docs / "b.htm", docs / "b_files.htm");
    const CliRun run = RunCli({"--out-dir", "../out", "b", "b_files.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "b: conflicts with b_files.htm: both would put their pictures into ../out/b_files "
              "(neither is written)\n"
              "b_files.htm: conflicts with b: both would put their pictures into ../out/b_files "
              "(neither is written)\n");
}

// Named up to the first ".", penza.v1.htm and penza.v2.htm both kept their pictures in OUT/penza
// and were refused as a conflict; each -o result of such a name went to that one folder too.
TEST_F(ConflictTest, NamesThatDifferAfterTheirFirstDotKeepTheirOwnPictureFolders) {
    WriteDocumentWithPictures(docs / "p" / "penza.v1.htm");
    // Both pages use the pictures of p, so the copies hold the same bytes and differ just in their
    // folder.
    fs::copy(docs / "p" / "penza.v1.htm", docs / "p" / "penza.v2.htm");
    const CliRun run = RunCli({"--out-dir", "../out", "p/penza.v1.htm", "p/penza.v2.htm"}, docs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* stem : {"penza.v1", "penza.v2"}) {
        SCOPED_TRACE(stem);
        EXPECT_EQ(ReadBytes(temp / "out" / stem / "image001.gif"), "GIF89a one p");
        EXPECT_NE(ReadBytes(temp / "out" / (std::string(stem) + ".htm"))
                      .find("src=\"" + std::string(stem) + "/image001.gif\""),
                  std::string::npos);
    }
    fs::create_directories(temp / "saved");
    EXPECT_EQ(RunCli({"-o", "../saved/a.b.htm", "p/penza.v1.htm"}, docs).exitCode, 0);
    EXPECT_EQ(ReadBytes(temp / "saved" / "a.b" / "image002.gif"), "GIF89a two p");
    EXPECT_FALSE(fs::exists(temp / "out" / "penza"));
    EXPECT_FALSE(fs::exists(temp / "saved" / "a"));
}

// These modes leave the pictures where they are, and opt-a.htm and opt-a.html are different files,
// so equal stems do not meet. The --prefix run leaves its FILEs alone, so --replace starts from
// the same four.
TEST_F(ConflictTest, OneStemIsNoConflictBesideTheFiles) {
    for (const char* mode : {"--prefix", "--replace"}) {
        const CliRun run = RunCli({mode, "a.htm", "a.html", "x/index.htm", "y/index.htm"}, docs);
        EXPECT_EQ(run.exitCode, 0) << mode;
        EXPECT_EQ(run.err, "") << mode;
    }
}

TEST_F(ConflictTest, AFileGivenTwiceIsOptimizedOnce) {
    const std::string once = RunCli({"b.htm"}, docs).out;
    // Three spellings of one file; x exists from SetUp, so x/../b.htm resolves. The first is
    // processed, and the two refused ones make the exit code 1.
    const CliRun run = RunCli({"--replace", "b.htm", "./b.htm", "x/../b.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "./b.htm: given more than once (the same file as b.htm)\n"
              "x/../b.htm: given more than once (the same file as b.htm)\n");
    EXPECT_EQ(ReadBytes(docs / "b.htm"), once);
}

// With --prefix, b.htm would become opt-b.htm, which is in the batch too. Just b.htm is refused:
// opt-b.htm goes on to opt-opt-b.htm.
TEST_F(ConflictTest, AResultThatWouldOverwriteAnotherFileOfTheBatchIsRefused) {
    WriteBytes(docs / "opt-b.htm", ReadBytes(docs / "a.htm"));
    const std::string before = ReadBytes(docs / "opt-b.htm");
    const std::string optimized = RunCli({"opt-b.htm"}, docs).out;
    const CliRun run = RunCli({"--prefix", "b.htm", "opt-b.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "b.htm: its result opt-b.htm would overwrite opt-b.htm, another FILE of this "
              "batch\n");
    EXPECT_EQ(ReadBytes(docs / "opt-b.htm"), before);
    EXPECT_EQ(ReadBytes(docs / "opt-opt-b.htm"), optimized);
}

TEST_F(ConflictTest, OutDirNeverReplacesTheDocumentsItReads) {
    const std::map<std::string, std::string> sources = FolderContents(docs);
    // Seen from docs, the folder . is where b.htm lies, so the result would land on its source.
    // The snapshot also shows that no picture folder b was left behind.
    const CliRun run = RunCli({"--out-dir", ".", "b.htm"}, docs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "b.htm: its result ./b.htm would replace the document itself (use --replace for "
              "that)\n");
    EXPECT_EQ(FolderContents(docs), sources);
}

}  // namespace
}  // namespace sapwick::cli_testing
