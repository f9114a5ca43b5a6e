// Optimize in batch mode: three documents with pictures through each of the four batch modes,
// and the documents and folders a batch must leave alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <new>

#include "child_process.h"
#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"
#include "sapwick/verify/document_words.h"
#include "sapwick/workflow/menu_checks.h"
#include "sapwick/workflow/settings.h"
#include "text.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// The state panel is compared whole, this prefix and the state after it.
const std::string kPrefix = "Состояние: ";
// "отчёт" as the file system names it and as a windows-1251 document writes it.
const std::string kReport = "отчёт";
// One byte for each of the five letters. The two spellings must not be mixed: kReport goes into
// paths on disk, kReportBytes into what a document's src holds.
const std::string kReportBytes = "\xee\xf2\xf7\xb8\xf2";

// Stands in for the picture copier: it only says which stem the document receives.
class FixedStem final : public PictureCopier {
  public:
    explicit FixedStem(std::string stem) : stem_(std::move(stem)) {}
    // The picture is ignored and nothing is copied. The stem returned is what the optimizer writes
    // as the folder in the src, so an expected text can be made without touching the disk.
    std::string CopyBatchPicture(const BatchPicture&) override { return stem_; }

  private:
    std::string stem_;
};

// The bytes stored for one batch document; writtenStem is what the copier gives it.
std::string BatchResult(const ScriptedWindow& checks, std::string text, const std::string& name,
                        const std::string& writtenStem = "") {
    // Declared before the options that are given it, so it outlives them.
    FixedStem copier(writtenStem);
    OptimizeOptions options;
    // Level and mode come from the menu checks of the window under test, so the expectation
    // follows the mode a test has chosen. Call this with the checks still as they were for the
    // run.
    options.level = CheckedLevel(checks);
    // Only this mode changes picture references while optimizing. In the others the copier is not
    // handed over and writtenStem has no effect.
    if (CheckedBatchMode(checks) == BatchMode::OtherFolder) {
        options.pictures = PictureStorage::BatchCopy(copier, name);
    }
    OptimizeDocument(text, options);
    // OptimizeDocument works on text in place; the line model then gives it the line ends with
    // which it is stored.
    return ApplyLineModel(text);
}

// SetUp lays out three documents with their pictures and takes a snapshot of the folder. A test
// then picks its mode, calls RunBatch, and compares whole folders with what BatchResult makes of
// the snapshot, so a file too many fails as surely as a wrong one.
class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The mode unless a test checks another radio item, which it must do before RunBatch.
        bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
        AddDocument("a.htm",
                    "<p class=MsoNormal><img width=10 height=20 src=\"a_files/image001.gif\" "
                    "v:shapes=\"_x0000_i1025\"></p>\r\n<p class=MsoNormal><span "
                    "style='color:red'>Красный</span> <img src=\"a_files/image002.png\"></p>");
        // The reference writes the blank as %20 while the file on disk has a real blank, so the
        // picture is found only if the reference is decoded.
        AddDocument("b.htm", "<p class=MsoNormal>Второй <img src=\"b_files/pic%20one.gif\"></p>");
        // This picture folder ends in ".files" and not in "_files" like the other two: both
        // endings have to be recognised.
        AddDocument(kReport + ".htm", "<p class=MsoNormal><b>Третий</b><img src=\"" + kReportBytes +
                                          ".files/image001.jpg\"></p>");
        // Each picture has a text of its own, so a copy under the wrong name shows up in the
        // comparison.
        AddPicture("a_files/image001.gif", "GIF89a first picture");
        AddPicture("a_files/image002.png", "PNG second picture");
        AddPicture("b_files/pic one.gif", "GIF89a picture with a blank");
        AddPicture(kReport + ".files/image001.jpg", "JPEG picture in a Cyrillic folder");
        // Taken last, when all files are there. A test that adds documents and then asks for
        // Original must take it again, since Original throws for a name the snapshot does not
        // hold.
        sourceBefore = FolderContents(source);
    }

    void AddDocument(const std::string& name, const std::string& body) {
        WriteBytes(source / name, WordDocument(body));
        // Documents added by a test join the list too, so RunBatch without arguments would open
        // them as well.
        names.push_back(name);
    }
    void AddPicture(const std::string& relative, const std::string& bytes) {
        // Nothing here makes a_files and its like: WriteBytes is relied on to make the folders of
        // the path.
        WriteBytes(source / relative, bytes);
    }

    // Opens the listed names (or the documents of SetUp) and clicks Optimize.
    void RunBatch(std::vector<std::string> listed = {}) {
        // An empty list stands for all documents, so a batch of no documents cannot be run through
        // this helper.
        if (listed.empty()) listed = names;
        // A choice of several files is the folder followed by the names, each after a carriage
        // return: "docs\ra.htm\rb.htm". A single name is passed in the same form and so is still a
        // batch.
        std::string chosen = source.string();
        for (const std::string& name : listed)
            chosen += "\r" + name;
        bench.Open(chosen);
        // A failed ASSERT leaves this helper but not the test that called it. Opening must raise
        // no message, so that messages found later belong to the Optimize command.
        ASSERT_TRUE(window.messages.empty());
        OptimizeCommand(bench.app);
    }

    std::string Original(const std::string& name) const {
        // The expected results start from the text in the line model, not from the raw bytes of
        // the file; lengths taken from here are lengths of that text.
        return ApplyLineModel(sourceBefore.at(name));
    }

    // Must stay the first member: window and state refer into it and the two paths are built from
    // its folder, and members are initialised in the order of their declaration.
    Workbench bench;
    ScriptedWindow& window = bench.window;
    AppState& state = bench.app.state;
    const fs::path source = bench.temp / "docs";
    const fs::path out = bench.temp / "out";
    std::vector<std::string> names;
    // Relative path to bytes for everything under docs; a folder stands in it with the value
    // "<folder>".
    std::map<std::string, std::string> sourceBefore;
};

TEST_F(BatchTest, ReplaceOriginalReplacesEveryDocumentByItsResult) {
    RunBatch();
    EXPECT_TRUE(window.messages.empty());
    // Starting from the whole snapshot makes the comparison cover the pictures and any file or
    // folder the batch might add.
    std::map<std::string, std::string> expected = sourceBefore;
    for (const std::string& name : names) {
        expected[name] = BatchResult(window, Original(name), name);
        // The expected text comes from the same optimizer, so a picture it dropped would be
        // missing on both sides and the comparison below would still hold.
        EXPECT_NE(expected[name].find("<img src=\""), std::string::npos);
    }
    EXPECT_EQ(FolderContents(source), expected) << "pictures untouched, no folder added";
    // After a batch the last document is the one left in the state.
    EXPECT_EQ(ApplyLineModel(state.DocumentText), expected[names.back()]);
    EXPECT_EQ(state.BatchSourceDir, source);
}

// A second batch over the results of this program leaves them as they are and says so, as the
// command line does.
TEST_F(BatchTest, ABatchOverItsOwnResultsLeavesThemAsTheyAre) {
    RunBatch();
    const std::map<std::string, std::string> first = FolderContents(source);
    // Makes sure the first run changed something; otherwise the second would prove nothing.
    ASSERT_NE(first.at("a.htm"), sourceBefore.at("a.htm"));
    // Leaves the list of the second run as the only one, at index 0.
    window.results.clear();
    RunBatch();
    EXPECT_EQ(FolderContents(source), first);
    const UiStrings& s = bench.app.strings;
    ASSERT_EQ(window.results.size(), 1u);
    const BatchResults& results = window.results[0];
    ASSERT_EQ(results.entries.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(results.entries[i].name, names[i]);
        // A document already optimized is Skipped and not Failed, and it does not count as stored:
        // 0 of 3.
        EXPECT_EQ(results.entries[i].kind, BatchResults::Kind::Skipped);
        EXPECT_EQ(results.entries[i].text, s.ReasonAlreadyOptimized);
    }
    EXPECT_EQ(results.summary, "Сохранено: 0 из 3.");
}

TEST_F(BatchTest, TheLabelsShowRunningTotalsOverTheBatch) {
    RunBatch();
    // The expected totals are worked out apart from the batch, one document at a time, with the
    // same level.
    std::int64_t before = 0, after = 0, tagsBefore = 0, tagsAfter = 0;
    for (const std::string& name : names) {
        const std::string original = Original(name);
        // A copy, because OptimizeDocument overwrites its text and the length before is still
        // needed.
        std::string text = original;
        OptimizeOptions options;
        options.level = CheckedLevel(window);
        const OptimizeResult counters = OptimizeDocument(text, options);
        before += static_cast<std::int64_t>(original.size());
        after += static_cast<std::int64_t>(text.size());
        tagsBefore += counters.tagsBefore;
        tagsAfter += counters.tagsAfter;
    }
    // The totals are sums over all three documents, and the removed tags and bytes are the
    // differences of those sums.
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 3");
    EXPECT_EQ(window.Label(WindowLabel::SizeBefore),
              "Общий размер файлов: " + std::to_string(before));
    EXPECT_EQ(window.Label(WindowLabel::SizeAfter),
              "Общий размер файлов: " + std::to_string(after));
    EXPECT_EQ(window.Label(WindowLabel::TagCount),
              "Общее число тегов: " + std::to_string(tagsBefore));
    EXPECT_EQ(window.Label(WindowLabel::RemovedTags),
              "Общее число удаленных тегов: " + std::to_string(tagsBefore - tagsAfter));
    EXPECT_EQ(window.Label(WindowLabel::RemovedBytes),
              "Удалено байт: " + std::to_string(before - after));
    // The totals belong to no single file, so the name is left blank.
    EXPECT_EQ(window.Label(WindowLabel::FileName), "Имя файла: ");
    EXPECT_EQ(window.stateHistory.back(), kPrefix + "Обработка закончена");
    // The bar is set back to empty at the end, and both buttons are off after a finished batch.
    EXPECT_EQ(window.progress.back(), 0);
    EXPECT_FALSE(window.Enabled(WindowButton::Optimize));
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
}

TEST_F(BatchTest, TheEnglishTableShowsBatchTotalsAsBareNumbers) {
    // Must come before the run, since the labels are filled from the table while the batch goes
    // on.
    FillEnglishStrings(bench.app.strings);
    RunBatch();
    const std::string& size = window.Label(WindowLabel::SizeBefore);
    // Needed beside the next check: an empty label has no character other than a digit either and
    // would pass it.
    EXPECT_FALSE(size.empty());
    EXPECT_EQ(size.find_first_not_of("0123456789"), std::string::npos) << size;
    // The count of files keeps its caption in this table; the bare number is for the size.
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Optimized files: 3");
}

TEST_F(BatchTest, PrefixOptWritesNewFilesBesideTheDocuments) {
    // Takes the place of the item checked in SetUp, as radio items exclude one another.
    window.CheckRadio(menu_item::kPrefixOpt);
    RunBatch();
    EXPECT_TRUE(window.messages.empty());
    std::map<std::string, std::string> expected = sourceBefore;
    for (const std::string& name : names) {
        // The originals stay in the expected map as they were and "opt-a.htm" joins "a.htm". No
        // picture is copied: the new file lies in the same folder, so a_files/image001.gif still
        // leads to its picture.
        expected["opt-" + name] = BatchResult(window, Original(name), name);
    }
    EXPECT_EQ(FolderContents(source), expected);
}

TEST_F(BatchTest, OtherFolderTakesEachDocumentsPicturesAlong) {
    window.CheckRadio(menu_item::kOtherFolder);
    fs::create_directory(out);
    // With the folder already set the batch has no reason to ask, which the count of folder
    // dialogs confirms.
    state.BatchOutputFolder = out;
    RunBatch();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.dialogsRun.count("folder"), 0u);

    // Each document's pictures go into a folder named by its stem: a_files becomes a, and the
    // ".files" folder loses its ending likewise. The map is the full content of the output folder.
    const std::map<std::string, std::string> expected = {
        {"a", "<folder>"},
        {"a/image001.gif", "GIF89a first picture"},
        {"a/image002.png", "PNG second picture"},
        {"a.htm", BatchResult(window, Original("a.htm"), "a.htm", "a")},
        {"b", "<folder>"},
        {"b/pic one.gif", "GIF89a picture with a blank"},
        {"b.htm", BatchResult(window, Original("b.htm"), "b.htm", "b")},
        {kReport, "<folder>"},
        {kReport + "/image001.jpg", "JPEG picture in a Cyrillic folder"},
        {kReport + ".htm",
         BatchResult(window, Original(kReport + ".htm"), kReport + ".htm", kReportBytes)},
    };
    EXPECT_EQ(FolderContents(out), expected);
    EXPECT_NE(expected.at("a.htm").find("<img src=\"a/image001.gif\">"), std::string::npos);
    // The result holds the decoded name with a real blank, the same as that of the copied file.
    EXPECT_NE(expected.at("b.htm").find("<img src=\"b/pic one.gif\">"), std::string::npos);
    // The src is in the document's windows-1251 bytes, while the folder it names on disk has its
    // name as the file system spells it.
    EXPECT_NE(expected.at(kReport + ".htm").find("<img src=\"" + kReportBytes + "/image001.jpg\">"),
              std::string::npos);
    EXPECT_EQ(FolderContents(source), sourceBefore);
}

TEST_F(BatchTest, OtherFolderKeepsReferencesThatLeaveTheDocumentsFolder) {
    window.CheckRadio(menu_item::kOtherFolder);
    fs::create_directory(out);
    state.BatchOutputFolder = out;
    // Lands beside docs. The file exists, so the reference is kept because of where it leads and
    // not because nothing is found there.
    AddPicture("../outside.gif", "a picture outside the documents' folder");
    AddDocument("far.htm",
                "<p><img src=\"../outside.gif\"><img src=\"/etc/passwd\">"
                "<img src=\"C:/pic.gif\"><img src=\"far_files/sub/pic.gif\">"
                "<img src=\"far_files/missing.gif\"></p>");
    RunBatch({"far.htm"});
    EXPECT_TRUE(window.messages.empty());
    // The one whose reference leads out of the documents' folder is named: the result's
    // reference to it leads nowhere from the output folder.
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_NE(window.results[0].summary.find((source / "../outside.gif").string()),
              std::string::npos)
        << window.results[0].summary;
    const std::string result = ReadBytes(out / "far.htm");
    // A parent folder, an absolute path, a drive letter and a folder below the picture folder:
    // references of these four kinds are neither copied nor changed.
    for (const char* kept : {"src=\"../outside.gif\"", "src=\"/etc/passwd\"", "src=\"C:/pic.gif\"",
                             "src=\"far_files/sub/pic.gif\""}) {
        EXPECT_NE(result.find(kept), std::string::npos) << kept;
    }
    // The missing picture is pointed at the folder like any other; there is nothing to copy.
    EXPECT_NE(result.find("src=\"far/missing.gif\""), std::string::npos);
    const std::map<std::string, std::string> written = FolderContents(out);
    for (const auto& [name, bytes] : written) {
        // Whether an empty folder "far" is made for the missing picture is left open; any other
        // name means a picture was copied that should have stayed.
        EXPECT_TRUE(name == "far" || name == "far.htm") << name << " was written";
    }
}

TEST_F(BatchTest, OtherFolderCopiesAPictureShownManyTimesOnce) {
    window.CheckRadio(menu_item::kOtherFolder);
    // The picture folder is made beforehand because the writes in it are counted from the start of
    // the run.
    fs::create_directories(out / "many");
    state.BatchOutputFolder = out;
    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += "<p class=MsoNormal><img src=\"a_files/image001.gif\"></p>\r\n";
    AddDocument("many.htm", body);
    // Counts the writes and not the files: 2000 copies over one name would also leave a single
    // file. One write shows that the copier remembers what it has already copied.
    const int written = FilesWrittenIn(out / "many", [&] { RunBatch({"many.htm"}); });
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(ReadBytes(out / "many" / "image001.gif"), "GIF89a first picture");
    const std::vector<std::string> sources =
        verify::PictureSources(verify::BodyOf(ReadBytes(out / "many.htm")));
    // The two checks belong together: 2000 sources show that none was lost, and 2000 equal ones
    // that the later references point at the copy just as the first does.
    EXPECT_EQ(sources.size(), 2000u);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), "many/image001.gif"), 2000);
}

TEST_F(BatchTest, ANameWithoutADotGetsTheFolderWordWouldGiveIt) {
    window.CheckRadio(menu_item::kOtherFolder);
    fs::create_directory(out);
    state.BatchOutputFolder = out;
    // Without an ending to cut off, the stem is the whole name "report", and a folder of that name
    // would collide with the document itself in the output folder. The pictures therefore go to
    // report_files.
    AddDocument("report", "<p class=MsoNormal><img src=\"a_files/image001.gif\"></p>");
    // Original("report") reads the snapshot, which was taken before this document was added.
    sourceBefore = FolderContents(source);
    RunBatch({"report"});
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(FolderContents(out),
              (std::map<std::string, std::string>{
                  {"report", BatchResult(window, Original("report"), "report", "report_files")},
                  {"report_files", "<folder>"},
                  {"report_files/image001.gif", "GIF89a first picture"},
              }));
    EXPECT_NE(ReadBytes(out / "report").find("<img src=\"report_files/image001.gif\">"),
              std::string::npos);
}

TEST_F(BatchTest, AskEachFileSavesEachConfirmedResultWithItsPictures) {
    window.CheckRadio(menu_item::kAskEachFile);
    fs::create_directory(out);
    // One answer for each document in turn; nullopt is a cancelled dialog, so b.htm is not saved.
    window.saveAnswers = {(out / "first.htm").string(), std::nullopt, (out / "third.htm").string()};
    RunBatch();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.dialogsRun["save"], 3);

    // In this mode optimizing leaves the references alone; saving points them at the folder named
    // after the file chosen. BatchResult gives the text before that step, and the replacement
    // turns a_files/ into first/ as saving does.
    std::string first = BatchResult(window, Original("a.htm"), "a.htm");
    ReplaceAll(first, "src=\"a_files/", "src=\"first/");
    std::string third = BatchResult(window, Original(kReport + ".htm"), kReport + ".htm");
    ReplaceAll(third, "src=\"" + kReportBytes + ".files/", "src=\"third/");
    // Nothing of b.htm may be here: its pictures are copied with the saved document and not
    // before.
    const std::map<std::string, std::string> expected = {
        {"first", "<folder>"},
        {"first/image001.gif", "GIF89a first picture"},
        {"first/image002.png", "PNG second picture"},
        {"first.htm", first},
        {"third", "<folder>"},
        {"third/image001.jpg", "JPEG picture in a Cyrillic folder"},
        {"third.htm", third},
    };
    EXPECT_EQ(FolderContents(out), expected);
    EXPECT_EQ(FolderContents(source), sourceBefore);
    // The cancelled dialog does not matter here: the path is that of the last result stored.
    EXPECT_EQ(state.LastSavedPath, out / "third.htm");
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
}

TEST_F(BatchTest, OtherFolderWithoutAFolderAsksForOneFirst) {
    window.CheckRadio(menu_item::kOtherFolder);
    fs::create_directory(out);
    // The dialog's answer goes to four places, checked in turn: the state, the folder label, the
    // files written and the settings file.
    window.folderAnswers.push_back(out.string());
    RunBatch();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(state.BatchOutputFolder, out);
    EXPECT_EQ(window.Label(WindowLabel::Folder), out.string());
    EXPECT_TRUE(fs::exists(out / "a.htm") && fs::exists(out / "a" / "image001.gif"));
    // The choice is stored in the settings at once, on a line ended by CR LF.
    EXPECT_EQ(ReadBytes(state.SettingsPath), "Program Sapwick *013*" + out.string() + "\r\n");
    EXPECT_EQ(FolderContents(source), sourceBefore);
}

TEST_F(BatchTest, OtherFolderWithoutAFolderProcessesNothingWhenTheDialogIsCancelled) {
    window.CheckRadio(menu_item::kOtherFolder);
    window.folderAnswers.push_back(std::nullopt);
    // Taken of the whole bench folder and not of docs alone, so that output written anywhere in it
    // is noticed.
    const auto benchBefore = FolderContents(bench.temp.Path());
    RunBatch();
    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNoBatchFolder});
    EXPECT_EQ(FolderContents(source), sourceBefore);
    auto benchAfter = FolderContents(bench.temp.Path());
    benchAfter.erase("spk.ini");  // the folder dialog stores the choice, as menu item 10 does
    EXPECT_EQ(benchAfter, benchBefore);
    // The label has its caption but no number, as no batch has been counted.
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: ");
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize)) << "the user may choose and run again";
    // The state goes back to waiting, not to finished or stopped.
    EXPECT_EQ(window.status[StatusPanel::State], kPrefix + "Ожидание");
}

TEST_F(BatchTest, OtherFolderNeverWritesOverTheDocumentsRead) {
    window.CheckRadio(menu_item::kOtherFolder);
    // The same folder spelled in another way, docs/./ for docs. Comparing the two paths as text
    // would miss it, and the results would replace the documents under their own names.
    state.BatchOutputFolder = source / "." / "";
    RunBatch();
    // One message for the batch, raised before any document is written.
    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgBatchFolderIsSource});
    EXPECT_EQ(FolderContents(source), sourceBefore);
}

TEST_F(BatchTest, DocumentsThatCannotBeOptimizedStayAsTheyWereAndAreReportedTogether) {
    WriteBytes(source / "empty.htm", "");
    // The length is given because a string made from the literal alone would end at its first NUL
    // and be empty. It is 27: the NUL and 26 characters of markup.
    WriteBytes(source / "nul.htm", std::string("\0<html><body></body></html>", 27));
    WriteBytes(source / "notes.txt", "plain notes, no markup at all\r\n");
    fs::create_directory(source / "folder.htm");
    // Taken again so that the files just added are expected to stay unchanged too.
    sourceBefore = FolderContents(source);
    // A good document stands at either end, so b.htm shows that the five failures between them do
    // not end the batch.
    RunBatch({"a.htm", "missing.htm", "empty.htm", "nul.htm", "notes.txt", "folder.htm", "b.htm"});

    std::map<std::string, std::string> expected = sourceBefore;
    expected["a.htm"] = BatchResult(window, Original("a.htm"), "a.htm");
    expected["b.htm"] = BatchResult(window, Original("b.htm"), "b.htm");
    EXPECT_EQ(FolderContents(source), expected);

    EXPECT_TRUE(window.messages.empty()) << "no box per document";
    ASSERT_EQ(window.results.size(), 1u) << "one list at the end";
    const BatchResults& results = window.results[0];
    EXPECT_EQ(results.summary, "Сохранено: 2 из 7.");
    using Kind = BatchResults::Kind;
    // The entries keep the order in which the files were opened, and a document that failed keeps
    // its place among them.
    const std::vector<std::pair<std::string, Kind>> kinds = {
        {"a.htm", Kind::Stored},   {"missing.htm", Kind::Failed}, {"empty.htm", Kind::Failed},
        {"nul.htm", Kind::Failed}, {"notes.txt", Kind::Failed},   {"folder.htm", Kind::Failed},
        {"b.htm", Kind::Stored}};
    // An ASSERT, since the loop and the checks after it use indexes up to 6.
    ASSERT_EQ(results.entries.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(results.entries[i].name, kinds[i].first);
        EXPECT_EQ(results.entries[i].kind, kinds[i].second) << kinds[i].first;
    }
    const UiStrings& s = bench.app.strings;
    EXPECT_EQ(results.entries[0].text, (source / "a.htm").string());
    // Only the beginning is compared; the words after the colon are left open.
    EXPECT_TRUE(results.entries[1].text.starts_with(s.ReasonCannotRead + ": "));
    EXPECT_EQ(results.entries[2].text, s.ReasonNoText);
    // The NUL byte would cut off the whole page after it.
    EXPECT_EQ(results.entries[3].text, s.ReasonNulByteLine + " 1 " + s.ReasonNulByte);
    EXPECT_EQ(results.entries[4].text, s.ReasonNoBody);
    EXPECT_TRUE(results.entries[5].text.starts_with(s.ReasonCannotRead + ": "));
    // Five of the seven were left as they were: only the two stored count as optimized.
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 2");
}

TEST_F(BatchTest, ADocumentThatDoesNotFitIntoMemoryIsReportedAndTheBatchGoesOn) {
    // Batch progress is counted in bytes over all documents, so the sizes on disk tell which
    // document is being worked on.
    const std::uint64_t a = fs::file_size(source / "a.htm");
    const std::uint64_t b = fs::file_size(source / "b.htm");
    window.onBatchProgress = [&](std::uint64_t done) {
        // Strictly between the two borders: with sizes of 400 and 300, from 401 to 699. At exactly
        // a the first document may still be the one reporting, and at a + b the second is through.
        if (done > a && done < a + b) throw std::bad_alloc();  // while b.htm is optimized
    };
    RunBatch();
    std::map<std::string, std::string> expected = sourceBefore;
    expected["a.htm"] = BatchResult(window, Original("a.htm"), "a.htm");
    // The third document is optimized after the exception, so it has to be caught for each
    // document and not around the whole batch.
    expected[kReport + ".htm"] = BatchResult(window, Original(kReport + ".htm"), kReport + ".htm");
    EXPECT_EQ(FolderContents(source), expected) << "b.htm stays as it was";
    // The size named in the notice is that of the text in the line model, which need not be the
    // size of the file.
    const std::string size = std::to_string(Original("b.htm").size());
    EXPECT_TRUE(window.messages.empty());
    ASSERT_EQ(window.results.size(), 1u);
    const BatchResults::Entry& entry = window.results[0].entries.at(1);
    EXPECT_EQ(entry.name, "b.htm");
    EXPECT_EQ(entry.kind, BatchResults::Kind::Failed);
    EXPECT_EQ(entry.text, "слишком велик для обработки: " + size + " байт");
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 2");
}

// A file larger than a document may be is refused by its size before a byte of it is read: the
// notice gave its length as 0 bytes, the length read so far.
TEST_F(BatchTest, AFileRefusedByItsSizeIsNamedWithItsSize) {
    WriteBytes(source / "huge.htm", "");
    // 1 << 40 is the 1099511627776 of the notice. The cast is needed because the shift would not
    // fit into an int.
    fs::resize_file(source / "huge.htm", std::uint64_t(1) << 40);  // sparse: takes no disk
    RunBatch({"huge.htm"});
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_EQ(window.results[0].entries.at(0).text,
              "слишком велик для обработки: 1099511627776 байт");
}

TEST_F(BatchTest, AResultThatCannotBeWrittenIsNamedAndTheBatchGoesOn) {
    window.CheckRadio(menu_item::kPrefixOpt);
    // A folder cannot be replaced by a file whatever the user's rights, so this fails for root as
    // well, unlike a write protection.
    fs::create_directory(source / "opt-b.htm");  // stands where the result would go
    RunBatch();
    ASSERT_EQ(window.results.size(), 1u);
    const BatchResults::Entry& entry = window.results[0].entries.at(1);
    EXPECT_EQ(entry.kind, BatchResults::Kind::Failed);
    // The path named is that of the result and not of the document read; the reason in brackets is
    // left open.
    EXPECT_TRUE(
        entry.text.starts_with("не удалось записать: " + (source / "opt-b.htm").string() + " ("))
        << entry.text;
    EXPECT_EQ(window.results[0].summary, "Сохранено: 2 из 3.");
    EXPECT_TRUE(fs::is_regular_file(source / "opt-a.htm"));
    EXPECT_TRUE(fs::is_regular_file(source / ("opt-" + kReport + ".htm")));
    // The folder in the way must not be cleared to make room for the result.
    EXPECT_TRUE(fs::is_directory(source / "opt-b.htm"));
}

TEST_F(BatchTest, AReadOnlyOutputFolderIsReportedForEveryResultAndPicture) {
    window.CheckRadio(menu_item::kOtherFolder);
    fs::create_directory(out);
    state.BatchOutputFolder = out;
    // Read and execute let the folder be listed and entered, but nothing can be created in it.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold root back, so the batch runs as an ordinary user.
    RunAsOrdinaryUser(bench.temp.Path(), [&] {
        // Checks that the protection really holds. A failure here leaves the lambda only.
        ASSERT_NE(access(out.c_str(), W_OK), 0) << "the folder is writable after all";
        RunBatch();
        ASSERT_EQ(window.results.size(), 1u);
        const BatchResults& results = window.results[0];
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(results.entries.at(i).kind, BatchResults::Kind::Failed) << names[i];
            // Each entry names the path of its own result, so the user sees which files are
            // missing.
            EXPECT_NE(results.entries.at(i).text.find((out / names[i]).string()), std::string::npos)
                << names[i];
        }
        EXPECT_TRUE(FolderContents(out).empty());
        EXPECT_EQ(FolderContents(source), sourceBefore);
    });
}

TEST_F(BatchTest, APictureThatCannotBeCopiedIsNamedAndTheResultIsStillWritten) {
    window.CheckRadio(menu_item::kOtherFolder);
    state.BatchOutputFolder = out;
    // Making this folder also makes out and out/a, so the batch finds its picture folder already
    // there and has to use it.
    fs::create_directories(out / "a" / "image002.png");  // a folder where the picture goes
    RunBatch();
    ASSERT_EQ(window.results.size(), 1u);
    // A failed picture goes into the summary and not into the document's entry, which stays
    // Stored.
    EXPECT_NE(window.results[0].summary.find((out / "a" / "image002.png").string()),
              std::string::npos);
    EXPECT_EQ(window.results[0].entries.at(0).kind, BatchResults::Kind::Stored);
    // The picture beside the failed one is still copied.
    EXPECT_EQ(ReadBytes(out / "a" / "image001.gif"), "GIF89a first picture");
    EXPECT_TRUE(fs::is_regular_file(out / "a.htm"));
    EXPECT_TRUE(fs::is_regular_file(out / "b.htm"));
}

// A picture left out on purpose has a heading of its own after the files not written (here in
// the English table); its document is stored.
TEST_F(BatchTest, PicturesSkippedOnPurposeHaveAHeadingOfTheirOwn) {
    FillEnglishStrings(bench.app.strings);
    window.CheckRadio(menu_item::kOtherFolder);
    state.BatchOutputFolder = out;
    // The real picture has to go first, as create_symlink fails on a name that exists.
    fs::remove(source / "a_files" / "image002.png");
    // By its name the picture lies inside the document's folder; only following the link shows
    // that it leads out.
    fs::create_symlink("/etc/passwd", source / "a_files" / "image002.png");
    fs::create_directories(out / "b" / "pic one.gif");  // a folder where the picture goes
    RunBatch();
    ASSERT_EQ(window.results.size(), 1u);
    // The files not written come first although b.htm is optimized after a.htm: the summary is put
    // in order by kind and not by time. All three documents count as stored.
    EXPECT_EQ(window.results[0].summary,
              "Stored: 3 of 3.\r\n\r\nCannot write the file:\r\n" +
                  (out / "b" / "pic one.gif").string() +
                  " (it is a folder)\r\n\r\nThese pictures were skipped, the document is saved "
                  "without them:\r\n" +
                  (source / "a_files" / "image002.png").string() +
                  " (it lies outside the document's folder)");
    // Nothing may stand under the skipped picture's name, not even an empty file or a link.
    EXPECT_EQ(FolderContents(out / "a"),
              (std::map<std::string, std::string>{{"image001.gif", "GIF89a first picture"}}));
    EXPECT_TRUE(fs::is_regular_file(out / "a.htm"));
}

}  // namespace
}  // namespace sapwick::testing
