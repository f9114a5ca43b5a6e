// Folder trees with -r: which files under a folder are its documents, in which order, and where
// --out-dir puts their results; the batch rules hold for documents found in a tree as for FILEs.
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "document_tree.h"

namespace sapwick::cli_testing {
namespace {

// The table calls cli::IsPictureFolderOf directly, without a run of the program. A folder counts
// when its name is the stem, then a separator, then one of the known words, so "report_" lacks the
// word and "reportfiles" the separator. "Report_Files" with "report" shows that letter case does
// not matter. "a.b_files" shows that a stem may hold a dot itself, so the name cannot simply be
// cut at its first dot.
TEST(PictureFolderTest, WordsPictureFoldersAreKnownByTheirDocumentsStem) {
    const struct {
        const char* folder;
        const char* stem;
        bool pictures;
    } cases[] = {
        {"report_files", "report", true},    {"report.files", "report", true},
        {"report-Dateien", "report", true},  {"report_fichiers", "report", true},
        {"report_archivos", "report", true}, {"Report_Files", "report", true},
        {"report", "report", false},  // a folder named after a page holds the site's pages
        {"report_files", "other", false},    {"report_stuff", "report", false},
        {"report_", "report", false},        {"reportfiles", "report", false},
        {"a.b_files", "a.b", true},          {"Словарь.files", "Словарь", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::IsPictureFolderOf(c.folder, c.stem), c.pictures)
            << c.folder << " of " << c.stem;
    }
}

// Each test gets a fresh tree under temp/site, since gtest makes a new fixture object for every
// test. The tree holds twelve documents: index.htm and the eleven pages of the loop in SetUp.
// Everything else in it is there to be left out, so a new document here changes the totals and
// lists that the tests expect.
class TreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string page = WordDocument("<p class=MsoNormal>Page</p>");
        WriteDocumentWithPictures(site / "index.htm");  // its pictures in index_files/
        // header.htm has a document's extension but lies in the picture folder of index.htm, so a
        // run must neither count it nor store a result for it.
        WriteBytes(site / "index_files" / "filelist.xml", "<xml/>");
        WriteBytes(site / "index_files" / "header.htm", page);
        // The names test the order of whole paths by byte: '-' comes before '.', '.' before '/',
        // and '/' before '0', which gives a-b.htm, a.htm, a/b.htm, a0.htm, while the capital puts
        // A.HTML first. chapter/ lies beside chapter.htm but bears only its stem, so its page
        // counts. old_files/ has neither an old.htm beside it nor a filelist.xml in it, so
        // kept.htm counts too.
        for (const char* file :
             {"a.htm", "a0.htm", "a-b.htm", "A.HTML", "a/b.htm", "a/c.Htm", "chapter.htm",
              "chapter/page.htm", "old_files/kept.htm", "sub/deep/er/x.html", "nested/index.htm"}) {
            WriteBytes(site / file, page);
        }
        WriteBytes(site / "notes.txt", "not a document");
        // Only the last extension decides: ".htm" in the middle of a name makes no document.
        WriteBytes(site / "page.htm.bak", "not a document");
        WriteBytes(site / ".sapwick-12345-a.htm", "a write left by a killed run");
        // Word's folder without its list, beside its page, and a localized one holding its list.
        WriteBytes(site / "nested" / "index.files" / "header.htm", page);
        // No page called "renamed" lies beside this folder, so the list inside is what marks it as
        // Word's, and frame.htm is left out.
        WriteBytes(site / "sub" / "renamed-Dateien" / "filelist.xml", "<xml/>");
        WriteBytes(site / "sub" / "renamed-Dateien" / "frame.htm", page);
        // Links are not followed: neither out of the tree, nor to a page of it.
        WriteBytes(temp / "elsewhere" / "secret.htm", page);
        // The target of a link is resolved from the folder that holds the link, so "../elsewhere"
        // means temp/elsewhere.
        fs::create_directory_symlink("../elsewhere", site / "outside");
        // If this link were followed, a.htm would be found twice under two names.
        fs::create_symlink("a.htm", site / "same-as-a.htm");
    }

    // temp must stay declared before site: members are initialized in the order of their
    // declaration, and site is built from temp.
    TempFolder temp;
    const fs::path site = temp / "site";
};

TEST_F(TreeTest, AFolderStandsForItsDocumentsInTheOrderOfTheirPaths) {
    const CliRun run = RunCli({"-r", "--out-dir", "out", "--stats", "site"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The summary holds the documents in the order of the run, then the start of the totals line,
    // so one comparison checks the choice, the order and the count.
    EXPECT_EQ(StatsSummary(run.err),
              (std::vector<std::string>{
                  "site/A.HTML", "site/a-b.htm", "site/a.htm", "site/a/b.htm", "site/a/c.Htm",
                  "site/a0.htm", "site/chapter.htm", "site/chapter/page.htm", "site/index.htm",
                  "site/nested/index.htm", "site/old_files/kept.htm", "site/sub/deep/er/x.html",
                  "{\"files\":12,\"failed\":0,\"skipped\":0"}));
}

TEST_F(TreeTest, OutDirMirrorsTheTreeWithThePicturesOfEachDocument) {
    // This run starts in site, so "../flat" is temp/flat. Its stored index.htm is the reference
    // for the mirrored one below, because a result stored with its pictures refers to them by
    // path.
    const std::string index = RunCli({"--out-dir", "../flat", "index.htm"}, site).out;
    // The slash after "site" changes nothing in the mirror: results lie at out/a.htm, not at
    // out/site/a.htm.
    const CliRun run = RunCli({"-r", "--out-dir", "out", "site/"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> out = FolderContents(temp / "out");
    for (const char* result :
         {"A.HTML", "a-b.htm", "a.htm", "a/b.htm", "a/c.Htm", "a0.htm", "chapter.htm",
          "chapter/page.htm", "nested/index.htm", "old_files/kept.htm", "sub/deep/er/x.html"}) {
        // Each result must equal what a run on that document alone prints from the document's own
        // folder. Checked entries are erased, so that the comparison after the loop sees only what
        // remains.
        EXPECT_EQ(out[result],
                  RunCli({fs::path(result).filename().string()}, (site / result).parent_path()).out)
            << result;
        out.erase(result);
    }
    // The exact comparison also proves what is absent: no header.htm, no frame.htm, no notes.txt
    // and nothing from behind the links. The pictures of index.htm move from index_files/ to
    // index/, the folder named after the result's stem.
    EXPECT_EQ(out, (std::map<std::string, std::string>{
                       {"a", "<folder>"},
                       {"chapter", "<folder>"},
                       {"index.htm", ReadBytes(temp / "flat" / "index.htm")},
                       {"index", "<folder>"},
                       {"index/image001.gif", "GIF89a one site"},
                       {"index/image002.gif", "GIF89a two site"},
                       {"nested", "<folder>"},
                       {"old_files", "<folder>"},
                       {"sub", "<folder>"},
                       {"sub/deep", "<folder>"},
                       {"sub/deep/er", "<folder>"},
                   }));
    EXPECT_NE(ReadBytes(temp / "out" / "index.htm").find("src=\"index/image001.gif\""),
              std::string::npos);
}

TEST_F(TreeTest, StemsConflictOnlyWithinOneFolderOfTheMirror) {
    // b.html joins the b.htm of SetUp: two result names that differ, but one picture folder,
    // out/a/b, for both.
    WriteBytes(site / "a" / "b.html", WordDocument("<p class=MsoNormal>Page</p>"));
    const CliRun run = RunCli({"-r", "--out-dir", "out", "site"}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    // site/a.htm, site/a-b.htm... and site/a/b.htm share no folder of pictures; two pages in
    // site/a with the stem "b" do.
    EXPECT_EQ(run.err,
              "site/a/b.htm: conflicts with site/a/b.html: both would put their pictures into "
              "out/a/b (neither is written)\n"
              "site/a/b.html: conflicts with site/a/b.htm: both would put their pictures into "
              "out/a/b (neither is written)\n");
    EXPECT_FALSE(fs::exists(temp / "out" / "a" / "b.htm"));
    // The conflict stops only the two documents concerned; their neighbour in the same folder is
    // still written.
    EXPECT_TRUE(fs::exists(temp / "out" / "a" / "c.Htm"));
}

// With -r, site/a yields b.htm and c.Htm first. The FILE site/a/b.htm and both documents of
// ./site/a are then repeats, which makes three errors. Each message shows the path as this
// argument spells it and names the first spelling in brackets. The first finding is still
// optimized, so both results exist although the exit code is 1.
TEST_F(TreeTest, ADocumentOfATreeGivenAgainIsOptimizedOnce) {
    const CliRun run =
        RunCli({"-r", "--prefix", "site/a", "site/a/b.htm", "./site/a"}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "site/a/b.htm: given more than once (the same file as site/a/b.htm)\n"
              "./site/a/b.htm: given more than once (the same file as site/a/b.htm)\n"
              "./site/a/c.Htm: given more than once (the same file as site/a/c.Htm)\n");
    EXPECT_TRUE(fs::exists(site / "a" / "opt-b.htm"));
    EXPECT_TRUE(fs::exists(site / "a" / "opt-c.Htm"));
}

TEST_F(TreeTest, ALinkNamedAsTheFolderIsFollowed) {
    // Links inside a tree are passed over, but one given as the argument itself is entered and
    // yields the same twelve documents.
    fs::create_directory_symlink("site", temp / "site-link");
    const CliRun run = RunCli({"-r", "--out-dir", "out", "--stats", "site-link"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StatsSummary(run.err).back(), "{\"files\":12,\"failed\":0,\"skipped\":0");
    EXPECT_TRUE(fs::exists(temp / "out" / "sub" / "deep" / "er" / "x.html"));
}

// The first run puts twelve results into site/small, within the tree it walks. If the second run
// entered that folder, it would take those results for documents, and both its summary and the
// contents of site/small would differ from the first.
TEST_F(TreeTest, TheOutputFolderInsideTheTreeIsNotWalked) {
    const CliRun first = RunCli({"-r", "--out-dir", "site/small", "--stats", "site"}, temp.Path());
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const std::map<std::string, std::string> results = FolderContents(site / "small");
    const CliRun second = RunCli({"-r", "--out-dir", "site/small", "--stats", "site"}, temp.Path());
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(StatsSummary(second.err), StatsSummary(first.err));
    EXPECT_EQ(FolderContents(site / "small"), results);
}

TEST_F(TreeTest, ReplaceAndPrefixStoreBesideEachDocumentOfTheTree) {
    // The expected text must be taken before --replace, since afterwards b.htm is itself a result.
    const std::string page = RunCli({"b.htm"}, site / "a").out;
    const CliRun replaced = RunCli({"-r", "--replace", "site"}, temp.Path());
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadBytes(site / "a" / "b.htm"), page);
    EXPECT_EQ(ReadBytes(site / "index_files" / "header.htm"),
              WordDocument("<p class=MsoNormal>Page</p>"))
        << "a piece of Word's page is left alone";
    // The page behind the link "outside" lies beyond the tree; following the link would have
    // replaced it in its place.
    EXPECT_EQ(ReadBytes(temp / "elsewhere" / "secret.htm"),
              WordDocument("<p class=MsoNormal>Page</p>"));
}

// The results of --prefix lie in the tree, beside their documents: a second run leaves them out
// instead of refusing every document whose result is "another FILE".
TEST_F(TreeTest, APrefixRunAgainFindsTheSameDocuments) {
    const CliRun first = RunCli({"-r", "--prefix", "--stats", "site"}, temp.Path());
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const std::map<std::string, std::string> results = FolderContents(site);
    // Makes sure that the first run did store results in the tree, deep folders included; without
    // them the second run would prove nothing.
    EXPECT_EQ(results.count("sub/deep/er/opt-x.html"), 1u);
    // The name begins with the prefix, but there is no in.htm it could be the result of, so it
    // counts as a document and the total rises from 12 to 13.
    WriteBytes(site / "opt-in.htm", WordDocument("<p class=MsoNormal>Page</p>"));
    const CliRun second = RunCli({"-r", "--prefix", "--stats", "site"}, temp.Path());
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(StatsSummary(second.err),
              (std::vector<std::string>{
                  "site/A.HTML", "site/a-b.htm", "site/a.htm", "site/a/b.htm", "site/a/c.Htm",
                  "site/a0.htm", "site/chapter.htm", "site/chapter/page.htm", "site/index.htm",
                  "site/nested/index.htm", "site/old_files/kept.htm",
                  "site/opt-in.htm",  // no in.htm beside it
                  "site/sub/deep/er/x.html", "{\"files\":13,\"failed\":0,\"skipped\":0"}));
    // Apart from the new page and its result opt-opt-in.htm, the tree must be as the first run
    // left it. A result taken for a document would show here as a further file such as
    // opt-opt-a.htm.
    std::map<std::string, std::string> after = FolderContents(site);
    after.erase("opt-in.htm");
    after.erase("opt-opt-in.htm");
    EXPECT_EQ(after, results);
}

TEST_F(TreeTest, AFolderWithoutRecursiveFailsAndTheOthersGoOn) {
    const CliRun run = RunCli({"--prefix", "site/a", "site/a.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "site/a: is a folder (with -r it stands for the documents under it)\n");
    EXPECT_TRUE(fs::exists(site / "opt-a.htm"));

    // Without -r a folder is a FILE that fails, which gives exit code 1, not the 2 of a usage
    // error.
    const CliRun single = RunCli({"site"}, temp.Path());
    EXPECT_EQ(single.exitCode, 1) << "one FILE to standard output that cannot be read";
    EXPECT_EQ(single.err, "site: is a folder (with -r it stands for the documents under it)\n");
}

TEST_F(TreeTest, AFolderAlonePrintsNothingAndNeedsABatchMode) {
    const auto before = FolderContents(temp.Path());
    // Neither standard output nor the single file of -o can take the results of a folder, so both
    // forms are refused.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-r", "site"}, {"-r", "-o", "x.htm", "site"}}) {
        const CliRun run = RunCli(arguments, temp.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Lines(run.err).front(),
                  "sapwick-cli: site is a folder: with -r it needs one of --replace, --prefix "
                  "and --out-dir");
    }
    // The refusal comes before any writing: not even x.htm was made.
    EXPECT_EQ(FolderContents(temp.Path()), before);
    const CliRun file = RunCli({"-r", "a.htm"}, site);
    EXPECT_EQ(file.exitCode, 0) << "-r changes nothing for a FILE that is a file";
    EXPECT_NE(file.out.find("<body"), std::string::npos);
}

TEST_F(TreeTest, AFolderWithoutDocumentsIsAWarning) {
    // The inner folder shows that the search goes down before it reports that there is nothing.
    fs::create_directories(temp / "empty" / "deeper");
    const CliRun run = RunCli({"-r", "--prefix", "--stats", "empty"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.err).front(),
              "sapwick-cli: warning: empty: no .htm or .html document under it");
    // -q silences the warning too.
    EXPECT_EQ(RunCli({"-r", "--prefix", "-q", "empty"}, temp.Path()).err, "");
}

// Root reads every folder: the run is made by a child that has given up root.
TEST_F(TreeTest, AFolderThatCannotBeReadFailsAndTheRestGoesOn) {
    // When the tests run as root, the child is another user than the owner of temp and could not
    // make a folder there without this.
    fs::permissions(temp.Path(), fs::perms::all);  // the child makes ../out
    fs::permissions(site / "a", fs::perms::none);
    // Runs in the child before the program starts. A user other than root has nothing to give up.
    // The group must go first: after setuid the process is no longer root and setgid would be
    // refused.
    const BeforeStart asNobody = [] {
        return ::getuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
    };
    const CliRun run = RunCli({"-r", "--out-dir", "../out", "."}, site, "", asNobody);
    // Given back before the checks, so that the folder is accessible again whatever they find.
    fs::permissions(site / "a", fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "./a: folder cannot be read (Permission denied)\n");
    EXPECT_TRUE(fs::exists(temp / "out" / "a0.htm"));
    EXPECT_TRUE(fs::exists(temp / "out" / "sub" / "deep" / "er" / "x.html"));
}

}  // namespace
}  // namespace sapwick::cli_testing
