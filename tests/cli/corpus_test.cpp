// The Word corpus as one batch: replaced in a copy, and written into another folder with its
// pictures, with the same results for one job and for many.
#include <gtest/gtest.h>

#include <set>

#include "cli_fixture.h"
#include "sapwick/verify/document_words.h"

namespace sapwick::cli_testing {
namespace {

// The documents that the manifest lists, relative to the corpus folder.
std::vector<std::string> CorpusDocuments(const fs::path& corpus) {
    std::vector<std::string> files;
    for (const std::vector<std::string>& fields : testing::CorpusManifestRows(corpus)) {
        if (fields.size() > 1) files.push_back(fields[1]);
    }
    return files;
}

// Holds the manifest's document names relative to the corpus folder, so the same list serves for
// the corpus itself and for a copy of it.
class CorpusBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::optional<fs::path> found = CorpusFolder();
        // Skipping in SetUp also keeps the test's body from running, so the tests may rely on
        // corpus and files being set.
        if (!found) GTEST_SKIP() << "the Word corpus (../shared/corpus) is not there";
        corpus = *found;
        files = CorpusDocuments(corpus);
        // The tests loop over files and would pass without checking a document if it were empty.
        ASSERT_FALSE(files.empty());
    }

    // A copy of the corpus documents and their picture folders.
    void CopyCorpus(const fs::path& to) const {
        // Only folders are copied; files lying directly in the corpus folder stay behind.
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(corpus)) {
            if (entry.is_directory())
                fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
        }
    }

    CliRun RunOn(const fs::path& folder, std::vector<std::string> options) const {
        // The documents follow the options as relative names, so folder must be laid out like the
        // corpus.
        options.insert(options.end(), files.begin(), files.end());
        return RunCli(options, folder);
    }

    fs::path corpus;
    std::vector<std::string> files;
};

TEST_F(CorpusBatchTest, ReplaceGivesEachDocumentItsOwnResult) {
    TempFolder temp;
    CopyCorpus(temp.Path());
    const CliRun run = RunOn(temp.Path(), {"--replace", "--stats", "--level", "clean"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    // One line for each document and the totals line last.
    ASSERT_EQ(lines.size(), files.size() + 1) << run.err;
    EXPECT_EQ(
        lines.back().rfind("{\"files\":" + std::to_string(files.size()) + ",\"failed\":0,", 0), 0u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Reads the document from the corpus, as the one in the copy has already been replaced by
        // its result.
        const CliRun single = RunCli({"--level", "clean", (corpus / file).string()}, temp.Path());
        EXPECT_EQ(ReadBytes(temp / file), single.out);
    }
}

TEST_F(CorpusBatchTest, OutDirTakesThePicturesAlongAndNamesTheSharedStems) {
    TempFolder one;
    TempFolder many;
    CopyCorpus(one / "docs");
    CopyCorpus(many / "docs");
    // Both runs see the same relative names in separate folders, so messages and output can be
    // compared directly.
    const CliRun first = RunOn(one / "docs", {"--out-dir", "../out", "--jobs", "1"});
    const CliRun second = RunOn(many / "docs", {"--out-dir", "../out", "--jobs", "8"});
    EXPECT_EQ(second.err, first.err);
    // EXPECT_TRUE on the comparison keeps a failure from printing the contents of both folders.
    EXPECT_TRUE(FolderContents(many / "out") == FolderContents(one / "out"))
        << "one job and eight differ";

    // The documents whose stem another one shares are the only failures.
    std::map<std::string, int> stems;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        ++stems[name.substr(0, name.find('.'))];
    }
    std::set<std::string> failed;
    for (const std::string& line : Lines(first.err)) {
        EXPECT_NE(line.find(": conflicts with "), std::string::npos) << line;
        failed.insert(line.substr(0, line.find(':')));
    }
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        // With two documents of one stem both must fail and neither may leave a result, so no
        // order of work decides a winner.
        const bool shared = stems[name.substr(0, name.find('.'))] > 1;
        EXPECT_EQ(failed.count(file) == 1, shared) << file;
        EXPECT_EQ(fs::exists(one / "out" / name), !shared) << file;
    }
    EXPECT_EQ(first.exitCode, failed.empty() ? 0 : 1);

    // Each picture that a result points into its own folder is the picture the document
    // showed, copied there.
    int copied = 0;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        if (!fs::exists(one / "out" / name)) continue;
        // out-dir left docs as it was, so a run to standard output gives the references as they
        // were before the pictures moved.
        const std::vector<std::string> shown =
            verify::PictureSources(verify::BodyOf(RunCli({file}, one / "docs").out));
        const std::vector<std::string> stored =
            verify::PictureSources(verify::BodyOf(ReadBytes(one / "out" / name)));
        // Stops the test on a difference, since the loop below uses one index for both lists.
        ASSERT_EQ(stored.size(), shown.size()) << file;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const fs::path source = (one / "docs" / file).parent_path() / shown[i];
            // An unchanged reference was not pointed into the result's own folder, and a picture
            // missing from the corpus has nothing to compare with.
            if (stored[i] == shown[i] || !fs::is_regular_file(source)) continue;
            EXPECT_EQ(ReadBytes(one / "out" / stored[i]), ReadBytes(source)) << file;
            ++copied;
        }
    }
    // Guards against the loop passing because it skipped nearly every picture.
    EXPECT_GT(copied, 100);
}

}  // namespace
}  // namespace sapwick::cli_testing
