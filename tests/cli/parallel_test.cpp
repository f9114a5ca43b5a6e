// Any number of jobs gives the same results, pictures, messages and statistics.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// A batch of many kinds of documents: with pictures in their own folders, the sample with its
// pictures, plain pages of different lengths, a conflict, broken and non-Word pages.
std::vector<std::string> WriteMixedBatch(const fs::path& docs) {
    // Names relative to docs, in the order in which they become arguments and in which the records
    // are expected.
    std::vector<std::string> files;
    // Ten documents each for the remainders 0 to 3 and twenty for the default, which takes both 4
    // and 5.
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        std::string file;
        switch (i % 6) {
            case 0:
                // A folder for each, so that their picture folders stay apart where results are
                // written beside the documents.
                file = "pictures" + n + "/report" + n + ".htm";
                WriteDocumentWithPictures(docs / file);
                break;
            case 1:
                file = "sample" + n + ".htm";
                WriteBytes(docs / file, ReadBytes(SampleDocument()));
                break;
            case 2:
                file = "broken" + n + ".htm";
                // The cut drops the closing tags, but only while the whole page is longer than 200
                // bytes; substr would leave a shorter one intact.
                WriteBytes(docs / file, WordDocument("<p>cut</p>").substr(0, 200));
                break;
            case 3:
                file = "plain" + n + ".htm";
                WriteBytes(docs / file, "<html><body><p>" + std::string(std::size_t(i) * 50, 'w') +
                                            "</p></body></html>");
                break;
            default:
                file = "long" + n + ".htm";
                std::string body;
                // From 80 paragraphs for document 4 to 1180 for document 59, so that jobs take
                // unequal times and may finish out of order.
                for (int p = 0; p < i * 20; ++p)
                    body += "<p class=MsoNormal><span style='color:red'>Line " + std::to_string(p) +
                            "</span><o:p></o:p></p>\r\n";
                WriteBytes(docs / file, WordDocument(body));
        }
        files.push_back(file);
    }
    WriteDocumentWithPictures(docs / "twin" / "report6.html");  // one stem with report6.htm
    files.push_back("twin/report6.html");
    // One folder serves all the copies of the sample, as they lie side by side in docs.
    if (fs::exists(SampleDocument().parent_path() / "sample_files")) {
        fs::copy(SampleDocument().parent_path() / "sample_files", docs / "sample_files");
    }
    return files;
}

struct JobsRun {
    CliRun run;
    std::map<std::string, std::string> tree;
};

JobsRun RunWithJobs(const std::vector<std::string>& mode, const std::string& jobs) {
    TempFolder temp;
    const std::vector<std::string> files = WriteMixedBatch(temp / "docs");
    std::vector<std::string> arguments = mode;
    arguments.insert(arguments.end(), {"--stats", "--jobs", jobs});
    arguments.insert(arguments.end(), files.begin(), files.end());
    // Braces evaluate from left to right, so the program has ended before the tree is read. The
    // tree is taken from the folder above docs because --out-dir writes to ../out.
    JobsRun result{RunCli(arguments, temp / "docs"), FolderContents(temp.Path())};
    return result;
}

class ParallelTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ParallelTest, OneJobAndEightJobsGiveIdenticalTrees) {
    const JobsRun one = RunWithJobs(GetParam(), "1");
    const JobsRun eight = RunWithJobs(GetParam(), "8");
    EXPECT_EQ(one.run.exitCode, 1) << "the broken pages fail";
    EXPECT_EQ(eight.run.exitCode, one.run.exitCode);
    // This covers the order of the records as well as their words, since --stats writes them to
    // standard error.
    EXPECT_EQ(eight.run.err, one.run.err);
    // The 60 documents of the loop and the twin; rfind from position 0 tests for a prefix.
    EXPECT_EQ(Lines(one.run.err).back().rfind("{\"files\":61,\"failed\":", 0), 0u);
    EXPECT_EQ(eight.tree.size(), one.tree.size());
    // EXPECT_TRUE prints just this message on a difference, where EXPECT_EQ would print both
    // trees.
    EXPECT_TRUE(eight.tree == one.tree) << "the results and pictures differ";
}

INSTANTIATE_TEST_SUITE_P(Modes, ParallelTest,
                         ::testing::Values(std::vector<std::string>{"--replace"},
                                           std::vector<std::string>{"--prefix"},
                                           std::vector<std::string>{"--out-dir", "../out"}),
                         [](const auto& info) { return info.param.front().substr(2, 3); });

}  // namespace
}  // namespace sapwick::cli_testing
