// Batches: each FILE replaced, written beside itself as opt-NAME, or written into another
// folder with its pictures; a FILE that fails is named and left as it was, the others go on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli_fixture.h"
#include "sapwick/verify/document_words.h"

namespace sapwick::cli_testing {
namespace {

// Replaces each occurrence of from and goes on behind the inserted text. That matters when to
// contains from: turning report_files/ into itself, as one test does, would otherwise find the
// same place for ever. from must not be empty, because an empty string is found at every position.
std::string Rewritten(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Holds three documents and, in single, what a run without a mode prints for each. The tests run a
// batch over the same documents and compare whole folders with maps built from a snapshot and from
// single, so a wrong byte, a lost file and an unexpected extra file all show up. Where a mode
// moves the pictures, Rewritten adapts the references in the expected text first.
class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteDocumentWithPictures(temp / "docs" / "a" / "report.htm");
        WriteDocumentWithPictures(temp / "docs" / "b" / "other.htm");
        // The one document without pictures: its result should be the same text in every mode and
        // bring no picture folder with it.
        WriteBytes(temp / "docs" / "plain.htm", WordDocument("<p class=MsoNormal>Plain text</p>"));
        // Without a mode the result goes to standard output and the FILE stays as it is, so these
        // runs leave the starting state of the tests untouched.
        for (const char* file : kFiles)
            single[file] = RunCli({file}, temp / "docs").out;
    }

    // Puts the three FILEs behind the options, in the order of kFiles; the statistics test relies
    // on that order. options is a copy, so the caller's list does not grow. An option that takes a
    // value must come with it, or the first FILE would be read as the value.
    CliRun RunInDocs(std::vector<std::string> options) {
        for (const char* file : kFiles)
            options.push_back(file);
        return RunCli(options, temp / "docs");
    }

    // Relative to docs, the folder the program runs in, so the same strings serve as arguments, as
    // keys of single and as keys of FolderContents(docs).
    static constexpr const char* kFiles[] = {"a/report.htm", "b/other.htm", "plain.htm"};
    TempFolder temp;
    std::map<std::string, std::string> single;  // each FILE's result on standard output
};

TEST_F(BatchTest, ReplaceWritesEachResultOverItsFile) {
    std::map<std::string, std::string> expected = FolderContents(temp / "docs");
    // Overwrites just the three documents in the snapshot; pictures and folders keep their old
    // entries, and an added file would make the maps differ.
    for (const char* file : kFiles)
        expected[file] = single[file];
    const CliRun run = RunInDocs({"--replace"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderContents(temp / "docs"), expected) << "the pictures stay as they are";
}

TEST_F(BatchTest, PrefixWritesEachResultBesideItsFile) {
    std::map<std::string, std::string> expected = FolderContents(temp / "docs");
    // The originals stay in expected as they were, so this checks both that the new files appear
    // and that the sources are not touched. The references need no change, since each result lies
    // beside its source.
    expected["a/opt-report.htm"] = single["a/report.htm"];
    expected["b/opt-other.htm"] = single["b/other.htm"];
    expected["opt-plain.htm"] = single["plain.htm"];
    const CliRun run = RunInDocs({"--prefix"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FolderContents(temp / "docs"), expected);
}

// Both pages refer to a folder named report_files, and the last letter of a picture's text, a or
// b, tells which source folder it came from. A mix-up between the two would thus show in the bytes
// and not just in the names. Neither out nor out/new exists before the run.
TEST_F(BatchTest, OutDirTakesThePicturesOfEachDocumentFromItsOwnFolder) {
    const std::map<std::string, std::string> sources = FolderContents(temp / "docs");
    const CliRun run = RunInDocs({"--out-dir", "../out/new"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FolderContents(temp / "docs"), sources);
    EXPECT_EQ(FolderContents(temp / "out" / "new"),
              (std::map<std::string, std::string>{
                  {"report", "<folder>"},
                  {"report/image001.gif", "GIF89a one a"},
                  {"report/image002.gif", "GIF89a two a"},
                  {"report.htm", Rewritten(single["a/report.htm"], "report_files/", "report/")},
                  {"other", "<folder>"},
                  {"other/image001.gif", "GIF89a one b"},
                  {"other/image002.gif", "GIF89a two b"},
                  {"other.htm", Rewritten(single["b/other.htm"], "report_files/", "other/")},
                  {"plain.htm", single["plain.htm"]},
              }));
}

TEST_F(BatchTest, OutDirGivesANameWithoutADotTheFolderWordWouldGiveIt) {
    // The copy lies beside report.htm and so finds the same report_files folder.
    fs::copy(temp / "docs" / "a" / "report.htm", temp / "docs" / "a" / "report");
    const CliRun run = RunCli({"--out-dir", "../out", "a/report"}, temp / "docs");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FolderContents(temp / "out"),
              (std::map<std::string, std::string>{
                  {"report", Rewritten(single["a/report.htm"], "report_files/", "report_files/")},
                  {"report_files", "<folder>"},
                  {"report_files/image001.gif", "GIF89a one a"},
                  {"report_files/image002.gif", "GIF89a two a"},
              }));
}

// What is tricky: a name that starts with "." has nothing before its first ".", which once
// named no picture folder, so that the result kept references to a folder that was never
// copied. Every mode now copies the pictures into .hidden/ and points the references there.
TEST_F(BatchTest, AHiddenPageTakesItsPicturesAlongInEveryMode) {
    fs::copy(temp / "docs" / "a" / "report.htm", temp / "docs" / "a" / ".hidden.htm");
    // The stem of .hidden.htm is .hidden, and the pictures go into a folder of that name. One
    // expected map serves --out-dir and -o, since both should store the same four entries.
    const std::string result = Rewritten(single["a/report.htm"], "report_files/", ".hidden/");
    const std::map<std::string, std::string> stored = {
        {".hidden", "<folder>"},
        {".hidden/image001.gif", "GIF89a one a"},
        {".hidden/image002.gif", "GIF89a two a"},
        {".hidden.htm", result},
    };
    const CliRun outDir = RunCli({"--out-dir", "../out", "a/.hidden.htm"}, temp / "docs");
    EXPECT_EQ(outDir.exitCode, 0) << outDir.err;
    EXPECT_EQ(FolderContents(temp / "out"), stored);

    fs::create_directories(temp / "saved");
    const CliRun output = RunCli({"-o", "../saved/.hidden.htm", "a/.hidden.htm"}, temp / "docs");
    EXPECT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(FolderContents(temp / "saved"), stored);

    // With -r the FILE is a folder, and paths below it are mirrored without the folder's own name:
    // a/report.htm becomes tree/report.htm. The tree holds both report.htm and .hidden.htm, so the
    // expected map is the earlier one plus the entries of report.
    const CliRun tree = RunCli({"-r", "--out-dir", "../tree", "a"}, temp / "docs");
    EXPECT_EQ(tree.exitCode, 0) << tree.err;
    std::map<std::string, std::string> both = stored;
    both["report"] = "<folder>";
    both["report/image001.gif"] = "GIF89a one a";
    both["report/image002.gif"] = "GIF89a two a";
    both["report.htm"] = Rewritten(single["a/report.htm"], "report_files/", "report/");
    EXPECT_EQ(FolderContents(temp / "tree"), both);
}

TEST_F(BatchTest, OneFileMayUseABatchMode) {
    const CliRun run = RunCli({"--prefix", "plain.htm"}, temp / "docs");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes(temp / "docs" / "opt-plain.htm"), single["plain.htm"]);
}

TEST_F(BatchTest, StatisticsFollowTheOrderOfTheFiles) {
    // Three jobs for three FILEs let them finish in any order; the records must still come in the
    // order of the command line.
    const CliRun run = RunInDocs({"--replace", "--stats", "--jobs", "3"});
    const std::vector<std::string> lines = Lines(run.err);
    // Three records and the summary. The ASSERT ends the test on another count, because the loop
    // and the last check index into lines.
    ASSERT_EQ(lines.size(), 4u) << run.err;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].rfind(std::string("{\"file\":\"") + kFiles[i] + "\",", 0), 0u)
            << lines[i];
    }
    EXPECT_EQ(lines[3].rfind("{\"files\":3,\"failed\":0,\"skipped\":0,\"bytes_before\":", 0), 0u)
        << lines[3];
}

// Every batch mode with three failing FILEs among good ones.
class FailedAmongGoodTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FailedAmongGoodTest, FailedFilesAreNamedAndLeftAsTheyWere) {
    TempFolder temp;
    const fs::path docs = temp / "docs";
    // Good documents stand first and last, with the failures between them, so a run that stopped
    // at the first failure would lose last.htm. missing.htm is left uncreated on purpose.
    WriteBytes(docs / "first.htm", WordDocument("<p class=MsoNormal>First</p>"));
    WriteBytes(docs / "broken.htm", "<html><body><p>cut off in the mid");
    WriteBytes(docs / "nobody.htm", "<html><head><title>Microsoft Word</title></head></html>");
    WriteBytes(docs / "last.htm", WordDocument("<p class=MsoNormal>Last</p>"));
    // An earlier result of a failed document is not written over either.
    WriteBytes(docs / "opt-broken.htm", "earlier result");
    // Made in every mode, but it matters for --out-dir, where broken.htm would have its result at
    // this place.
    WriteBytes(temp / "out" / "broken.htm", "earlier result");
    const std::map<std::string, std::string> docsBefore = FolderContents(docs);
    // Taken before the batch, since --replace overwrites these two files. The documents have no
    // pictures, so the same text is expected in all three modes.
    const std::string first = RunCli({"first.htm"}, docs).out;
    const std::string last = RunCli({"last.htm"}, docs).out;

    std::vector<std::string> arguments = {GetParam()};
    // Of the three modes this is the one that takes a value, and it has to follow directly, before
    // --stats.
    if (std::string(GetParam()) == "--out-dir") arguments.push_back("../out");
    arguments.push_back("--stats");
    for (const char* file : {"first.htm", "broken.htm", "missing.htm", "nobody.htm", "last.htm"})
        arguments.push_back(file);
    const CliRun run = RunCli(arguments, docs);

    EXPECT_EQ(run.exitCode, 1);
    // Five records and a summary. Each failed record is compared in full because its reason is
    // part of what is promised; of the stored ones just the beginning is.
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 6u) << run.err;
    EXPECT_EQ(lines[0].rfind("{\"file\":\"first.htm\",\"status\":\"stored\",", 0), 0u);
    EXPECT_EQ(lines[1],
              "{\"file\":\"broken.htm\",\"status\":\"failed\",\"reason\":\"not an HTML file (no "
              "</html> at its end)\"}");
    EXPECT_EQ(lines[2],
              "{\"file\":\"missing.htm\",\"status\":\"failed\",\"reason\":\"cannot be read (No "
              "such file or directory)\"}");
    EXPECT_EQ(lines[3],
              "{\"file\":\"nobody.htm\",\"status\":\"failed\",\"reason\":\"no <body> tag: "
              "nothing to optimize\"}");
    EXPECT_EQ(lines[4].rfind("{\"file\":\"last.htm\",\"status\":\"stored\",", 0), 0u);
    EXPECT_EQ(lines[5].rfind("{\"files\":5,\"failed\":3,", 0), 0u);

    std::map<std::string, std::string> after = FolderContents(docs);
    for (const char* failed : {"broken.htm", "nobody.htm", "opt-broken.htm"}) {
        // at throws if the snapshot lacks the name, so a slip in the list cannot pass as two equal
        // empty strings.
        EXPECT_EQ(after[failed], docsBefore.at(failed)) << failed;
    }
    EXPECT_FALSE(after.count("opt-nobody.htm") || after.count("opt-missing.htm"));
    // Where the results lie depends on the mode: in out for --out-dir, otherwise in docs, there as
    // opt-first.htm for --prefix and as first.htm for --replace.
    std::map<std::string, std::string> results =
        std::string(GetParam()) == "--out-dir" ? FolderContents(temp / "out") : after;
    const std::string prefix = std::string(GetParam()) == "--prefix" ? "opt-" : "";
    EXPECT_EQ(results[prefix + "first.htm"], first);
    EXPECT_EQ(results[prefix + "last.htm"], last);
    if (std::string(GetParam()) == "--out-dir") {
        // out holds nothing but results, so it can be compared whole: no file may appear for
        // missing.htm or nobody.htm, and the old broken.htm must keep its text.
        EXPECT_EQ(results,
                  (std::map<std::string, std::string>{
                      {"broken.htm", "earlier result"}, {"first.htm", first}, {"last.htm", last}}));
    }
}

// The lambda names each instance by three letters after the two dashes: rep, pre and out.
// GoogleTest accepts letters, digits and underscores in these names and wants them unique, so the
// option text itself would not do.
INSTANTIATE_TEST_SUITE_P(Modes, FailedAmongGoodTest,
                         ::testing::Values("--replace", "--prefix", "--out-dir"),
                         [](const auto& info) { return std::string(info.param).substr(2, 3); });

TEST_F(BatchTest, AnOutputFolderThatCannotBeMadeSaysWhyBeforeAnythingIsRead) {
    // A file cannot have a folder below it, so making taken/out fails with "Not a directory".
    WriteBytes(temp / "taken", "a file where the folder would go");
    const auto before = FolderContents(temp.Path());
    const CliRun run = RunInDocs({"--out-dir", "../taken/out", "--stats"});
    EXPECT_EQ(run.exitCode, 1);
    // The whole error output is this one line even with --stats: no record for a document and no
    // summary, because the run ends before it gets to the FILEs.
    EXPECT_EQ(run.err, "sapwick-cli: --out-dir ../taken/out cannot be created (Not a directory)\n");
    EXPECT_EQ(FolderContents(temp.Path()), before);
}

// The output folder and a tree's folders below it are made by the first result stored there:
// documents that all fail make none, and a sub-folder whose documents fail is not mirrored.
TEST_F(BatchTest, DocumentsThatFailMakeNoOutputFolders) {
    WriteBytes(temp / "site" / "nobody.htm", "<html>no body</html>");
    WriteBytes(temp / "site" / "sub" / "nobody.htm", "<html>no body</html>");
    WriteBytes(temp / "site" / "good" / "page.htm", WordDocument("<p class=MsoNormal>x</p>"));
    // Two ways to fail, a file that does not exist and one without a body. Checking out, and not
    // just out/deeper, shows that no parent folder was made either.
    const CliRun missing =
        RunCli({"--out-dir", "out/deeper", "missing.htm", "site/nobody.htm"}, temp.Path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(fs::exists(temp / "out"));
    const CliRun tree = RunCli({"-r", "--out-dir", "mirror", "site"}, temp.Path());
    EXPECT_EQ(tree.exitCode, 1);
    // The expected text of page.htm is read from the result itself, so this checks which entries
    // exist and not the content: neither sub nor a nobody.htm may be there.
    EXPECT_EQ(FolderContents(temp / "mirror"),
              (std::map<std::string, std::string>{
                  {"good", "<folder>"},
                  {"good/page.htm", ReadBytes(temp / "mirror" / "good" / "page.htm")}}));
}

TEST_F(BatchTest, AResultThatCannotBeWrittenIsNamedAndTheOthersGoOn) {
    // A folder already has the name the result needs, so this document cannot be stored while its
    // neighbours can.
    fs::create_directories(temp / "out" / "plain.htm");
    const CliRun run = RunInDocs({"--out-dir", "../out"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "plain.htm: result not written to ../out/plain.htm (it is a folder)\n");
    EXPECT_TRUE(fs::exists(temp / "out" / "report.htm"));
    EXPECT_TRUE(fs::exists(temp / "out" / "other" / "image002.gif"));
}

TEST_F(BatchTest, APictureThatCannotBeCopiedFailsItsDocument) {
    // Blocks the second picture of report.htm alone; the first one and the other documents have a
    // free way.
    fs::create_directories(temp / "out" / "report" / "image002.gif");
    const CliRun run = RunInDocs({"--out-dir", "../out"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    // Compared up to the opening bracket, so the wording of the reason is left open.
    EXPECT_EQ(lines[0].rfind("a/report.htm: picture not copied: ../out/report/image002.gif (", 0),
              0u)
        << lines[0];
    // The failure undoes nothing: the first picture and the document itself are there, although
    // the document counts as failed.
    EXPECT_EQ(ReadBytes(temp / "out" / "report" / "image001.gif"), "GIF89a one a");
    EXPECT_TRUE(fs::exists(temp / "out" / "report.htm"));
}

// A picture left out on purpose (it leads out of the document's folder, or is no regular file)
// is a warning that -q hides: the document and its other pictures are stored, and the run
// succeeds. In a batch and with -o alike.
TEST(PictureWarningTest, APictureSkippedOnPurposeIsAWarningNotAFailure) {
    const struct {
        const char* what;
        // The lambdas below capture nothing and so convert to this plain function pointer. It must
        // return void, because ASSERT_EQ leaves a function with a bare return.
        void (*make)(const fs::path& picture);
        const char* reason;
    } pictures[] = {
        {"a link out of the folder",
         [](const fs::path& p) { fs::create_symlink("../../secret.gif", p); },
         "it lies outside the document's folder"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
        // Followed to no end, a loop of links is left out like a link out of the folder: the
        // document is stored, not failed after its result was written.
        {"a loop of links",
         [](const fs::path& p) {
             // image002.gif points to loop.gif and loop.gif back to image002.gif, both relative to
             // their own folder, so following either one never reaches a file.
             fs::create_symlink("loop.gif", p);
             fs::create_symlink(p.filename(), p.parent_path() / "loop.gif");
         },
         "Too many levels of symbolic links"},
    };
    const struct {
        std::vector<std::string> options;
        const char* result;    // below the temporary folder
        const char* pictures;  // the picture folder the result gets
    } targets[] = {
        {{"-o", "../out/new.htm"}, "out/new.htm", "out/new"},
        {{"--out-dir", "../out"}, "out/report.htm", "out/report"},
    };
    for (const auto& picture : pictures) {
        for (const auto& target : targets) {
            for (const bool quiet : {false, true}) {
                // Four kinds of picture, two targets and two settings of -q make sixteen runs; the
                // trace tells which one failed.
                SCOPED_TRACE(std::string(picture.what) + " with " + target.options[0] +
                             (quiet ? " -q" : ""));
                // A new folder for each run, so a copy left by an earlier run cannot stand in for
                // one this run should have made.
                TempFolder temp;
                WriteBytes(temp / "secret.gif", "secret");
                fs::create_directory(temp / "out");
                WriteDocumentWithPictures(temp / "docs" / "report.htm");
                // The name must be free first: making a link, a FIFO or a folder at an existing
                // file would fail.
                fs::remove(temp / "docs" / "report_files" / "image002.gif");
                picture.make(temp / "docs" / "report_files" / "image002.gif");
                std::vector<std::string> options = target.options;
                if (quiet) options.push_back("-q");
                options.push_back("report.htm");
                const CliRun run = RunCli(options, temp / "docs");
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_EQ(run.err, quiet ? std::string()
                                         : "report.htm: warning: picture skipped: "
                                           "report_files/image002.gif (" +
                                               std::string(picture.reason) + ")\n");
                EXPECT_TRUE(fs::is_regular_file(temp / target.result));
                // Comparing the whole folder shows that the good picture arrived and that nothing
                // was stored under the skipped one's name, above all not the text of secret.gif.
                EXPECT_EQ(
                    FolderContents(temp / target.pictures),
                    (std::map<std::string, std::string>{{"image001.gif", "GIF89a one docs"}}));
            }
        }
    }
}

// In every mode a stored result's pictures are where its references say, whatever form the
// source takes: in a folder or beside the page, in double, single or no quotes. --out-dir left
// all but the first where they were and pointed nowhere; -o, the last. A reference that steps
// out of the document's folder cannot be carried: the run names it, and so it does a reference
// more than one folder down, which pointed at no copy and went unnamed.
TEST(PictureWarningTest, EveryFormOfAPictureSourceIsCarriedOrNamed) {
    const struct {
        std::vector<std::string> options;
        const char* result;  // below the temporary folder
    } targets[] = {
        {{"-o", "../out/new.htm"}, "out/new.htm"},
        {{"--out-dir", "../out"}, "out/report.htm"},
        {{"--prefix"}, "docs/opt-report.htm"},
        {{"--replace"}, "docs/report.htm"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.options[0]);
        TempFolder temp;
        fs::create_directory(temp / "out");
        WriteBytes(temp / "docs" / "report_files" / "image001.gif", "GIF89a one");
        for (const char* name : {"b.gif", "c.gif", "d.gif", "e f.gif"})
            WriteBytes(temp / "docs" / name, name);
        WriteBytes(temp / "up.gif", "outside");
        WriteBytes(temp / "docs" / "report_files" / "sub" / "g.gif", "two folders down");
        // Seven sources. The first five should be carried in every mode: one in a folder, four
        // beside the page with differing quotes, the last with its space written as %20. The other
        // two cannot be copied by a mode that moves the page.
        WriteBytes(temp / "docs" / "report.htm",
                   WordDocument("<p class=MsoNormal><img src=\"report_files/image001.gif\"></p>"
                                "<p class=MsoNormal><img src=\"b.gif\"><img src='c.gif'></p>"
                                "<p class=MsoNormal><img width=3 src=d.gif height=2></p>"
                                "<p class=MsoNormal><img src=e%20f.gif></p>"
                                "<p class=MsoNormal><img src=\"../up.gif\"></p>"
                                "<p class=MsoNormal><img src=\"report_files/sub/g.gif\"></p>"));
        std::vector<std::string> options = target.options;
        options.push_back("report.htm");
        const CliRun run = RunCli(options, temp / "docs");
        EXPECT_EQ(run.exitCode, 0);
        // -o and --out-dir store the page in another folder and have to copy its pictures. With
        // --prefix and --replace the page stays in docs, its references stay valid, and no warning
        // is expected.
        const bool moved = target.options[0] == "-o" || target.options[0] == "--out-dir";
        const std::vector<std::string> warnings = {
            "report.htm: warning: picture skipped: ../up.gif (it lies outside the document's "
            "folder)",
            "report.htm: warning: picture skipped: report_files/sub/g.gif (only pictures beside "
            "the document or in a folder beside it are copied)"};
        EXPECT_EQ(Lines(run.err), moved ? warnings : std::vector<std::string>{});
        const fs::path result = temp / target.result;
        const std::vector<std::string> sources =
            verify::PictureSources(verify::BodyOf(ReadBytes(result)));
        // Without this count a result that had lost its pictures would pass, since the loop below
        // would have nothing to check.
        ASSERT_EQ(sources.size(), 7u);
        for (const std::string& source : sources) {
            // ../up.gif is left out in every mode because the check would say nothing about it:
            // out lies beside docs, so the reference reaches the same up.gif from either folder.
            // The file two folders down is left out just where the page moved, because there it
            // was not copied.
            if (source == "../up.gif" || (moved && source == "report_files/sub/g.gif")) continue;
            EXPECT_TRUE(fs::is_regular_file(result.parent_path() / source)) << source;
        }
    }
}

// A picture that could not be copied is still a failure beside a skipped one.
TEST(PictureWarningTest, AFailedCopyStaysAFailureBesideASkippedOne) {
    // One folder serves both runs: the blocking folder and the link are still in place for the
    // second, which stores report.htm over the result of the first.
    TempFolder temp;
    WriteDocumentWithPictures(temp / "docs" / "report.htm");
    fs::remove(temp / "docs" / "report_files" / "image002.gif");
    fs::create_symlink("/etc/passwd", temp / "docs" / "report_files" / "image002.gif");
    fs::create_directories(temp / "out" / "report" / "image001.gif");  // where its copy would go
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "-q" : "warnings");
        std::vector<std::string> options = {"--out-dir", "../out", "report.htm"};
        if (quiet) options.insert(options.begin(), "-q");
        const CliRun run = RunCli(options, temp / "docs");
        EXPECT_EQ(run.exitCode, 1);
        // The warning is expected before the failure although it concerns the second picture. -q
        // takes the warning away but must keep the failure, so the first entry is erased for it.
        std::vector<std::string> expected = {
            "report.htm: warning: picture skipped: report_files/image002.gif (it lies outside "
            "the document's folder)",
            "report.htm: picture not copied: ../out/report/image001.gif (it is a folder)"};
        if (quiet) expected.erase(expected.begin());
        EXPECT_EQ(Lines(run.err), expected);
        // The result is stored even though the exit code is 1: the failed copy is reported and
        // does not take the document back.
        EXPECT_TRUE(fs::is_regular_file(temp / "out" / "report.htm"));
    }
}

// A link waiting in the result's picture folder sends no picture elsewhere, with -o and --out-dir
// alike: a link at a picture's name is replaced by the picture, a picture folder that is a link
// is refused with its reason, and the file or folder the link leads to is left as it was.
TEST(PictureWarningTest, ALinkWaitingInThePictureFolderRedirectsNothing) {
    const struct {
        std::vector<std::string> options;
        const char* pictures;  // the picture folder the result gets, below the temporary folder
    } targets[] = {
        {{"-o", "../out/new.htm"}, "out/new"},
        {{"--out-dir", "../out"}, "out/report"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.options[0]);
        {
            SCOPED_TRACE("a link at a picture's name");
            TempFolder temp;
            WriteDocumentWithPictures(temp / "docs" / "report.htm");
            WriteBytes(temp / "victim.gif", "not to be replaced");
            fs::create_directories(temp / target.pictures);
            // If the copy followed this link, the picture's bytes would end up in victim.gif. The
            // picture folder is made beforehand so that the link can wait in it.
            fs::create_symlink(temp / "victim.gif", temp / target.pictures / "image001.gif");
            std::vector<std::string> options = target.options;
            options.push_back("report.htm");
            const CliRun run = RunCli(options, temp / "docs");
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, "");
            // This is the check that tells the cases apart: read through a link that was followed,
            // image001.gif would show the right bytes too.
            EXPECT_EQ(ReadBytes(temp / "victim.gif"), "not to be replaced");
            EXPECT_EQ(FolderContents(temp / target.pictures),
                      (std::map<std::string, std::string>{{"image001.gif", "GIF89a one docs"},
                                                          {"image002.gif", "GIF89a two docs"}}));
        }
        {
            SCOPED_TRACE("a picture folder that is a link");
            TempFolder temp;
            WriteDocumentWithPictures(temp / "docs" / "report.htm");
            // Makes out but not the picture folder, because the link below takes that name. Its
            // target is relative to out, so ../elsewhere is the folder filled in the next line.
            fs::create_directories(temp / "out");
            WriteBytes(temp / "elsewhere" / "image001.gif", "not to be replaced");
            fs::create_symlink("../elsewhere", temp / target.pictures);
            std::vector<std::string> options = target.options;
            options.push_back("report.htm");
            const CliRun run = RunCli(options, temp / "docs");
            EXPECT_EQ(run.exitCode, 1);
            // One line for the folder and not one for each of the two pictures.
            EXPECT_EQ(run.err, "report.htm: picture not copied: ../" +
                                   std::string(target.pictures) + " (it is a symbolic link)\n");
            // The old image001.gif keeps its text and no image002.gif has joined it, so nothing
            // was written through the link.
            EXPECT_EQ(FolderContents(temp / "elsewhere"),
                      (std::map<std::string, std::string>{{"image001.gif", "not to be replaced"}}));
        }
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
