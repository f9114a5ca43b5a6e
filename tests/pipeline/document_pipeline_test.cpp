// The one road of a document: what each check does with which text, where each storage puts the
// result, and a document that does not fit into memory.
#include <gtest/gtest.h>

#include <new>

#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/document_checks.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// Turns a status into text so that a failed EXPECT_STREQ prints a name instead of a number. The
// switch has no default, which lets a compiler warn when a new status is not listed; a value
// outside the enumeration gives "?".
const char* StatusName(DocumentStatus status) {
    switch (status) {
        case DocumentStatus::Stored:
            return "Stored";
        case DocumentStatus::NotStored:
            return "NotStored";
        case DocumentStatus::CannotRead:
            return "CannotRead";
        case DocumentStatus::TooLarge:
            return "TooLarge";
        case DocumentStatus::NoText:
            return "NoText";
        case DocumentStatus::NotHtml:
            return "NotHtml";
        case DocumentStatus::NoBody:
            return "NoBody";
        case DocumentStatus::AlreadyOptimized:
            return "AlreadyOptimized";
        case DocumentStatus::InUse:
            return "InUse";
        case DocumentStatus::NotWritten:
            return "NotWritten";
        case DocumentStatus::CheckFailed:
            return "CheckFailed";
        case DocumentStatus::NotConverted:
            return "NotConverted";
        case DocumentStatus::UpToDate:
            return "UpToDate";
        case DocumentStatus::NameTaken:
            return "NameTaken";
        case DocumentStatus::NulByte:
            return "NulByte";
        case DocumentStatus::Stopped:
            return "Stopped";
    }
    return "?";
}

// Runs one document from a file with the base hooks, for the tests that neither answer a question
// nor interfere with the run. What happens to the result depends on the settings alone.
DocumentOutcome Process(const fs::path& folder, const std::string& name,
                        const DocumentSettings& settings) {
    DocumentHooks hooks;
    return ProcessDocument(DocumentSource::File(folder, name), settings, hooks);
}

// Each text runs under all three checks, because the same text can be refused for different
// reasons. The empty file, for one, is NotHtml under Open, NoText under NotEmpty and NoBody under
// None.
TEST(DocumentPipelineTest, EachCheckRefusesItsOwnTexts) {
    const std::string word = WordDocument("<p class=MsoNormal>Text</p>");
    // Starts with the DOCTYPE line that the optimizer's results carry. It is still stored under
    // every check here, because skipOwnResults is left at its default.
    const std::string own =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "<html><body><p>Text</p></body></html>\r\n";
    const struct {
        const char* name;
        std::string bytes;  // no file at all when it is "<none>"
        DocumentStatus open;
        DocumentStatus notEmpty;
        DocumentStatus none;
        // The flag does not refuse anything: other.htm is stored and only reported as not coming
        // from Word.
        bool notWord;  // with DocumentChecks::Open
    } cases[] = {
        {"word.htm", word, DocumentStatus::Stored, DocumentStatus::Stored, DocumentStatus::Stored,
         false},
        {"missing.htm", "<none>", DocumentStatus::CannotRead, DocumentStatus::CannotRead,
         DocumentStatus::CannotRead, false},
        {"empty.htm", "", DocumentStatus::NotHtml, DocumentStatus::NoText, DocumentStatus::NoBody,
         false},
        {"cut.htm", word.substr(0, word.size() - 20), DocumentStatus::NotHtml,
         DocumentStatus::Stored, DocumentStatus::Stored, false},
        {"nobody.htm", "<html><head><title>Microsoft Word</title></head></html>",
         DocumentStatus::NoBody, DocumentStatus::NoBody, DocumentStatus::NoBody, false},
        {"other.htm", "<html><body><p>plain</p></body></html>", DocumentStatus::Stored,
         DocumentStatus::Stored, DocumentStatus::Stored, true},
        // Skipped only where it is asked for (below).
        {"own.htm", own, DocumentStatus::Stored, DocumentStatus::Stored, DocumentStatus::Stored,
         true},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker stands for a missing file, which has to differ from the empty one:
        // missing.htm ends as CannotRead, while empty.htm is read and then refused for its
        // content.
        if (std::string(c.bytes) != "<none>") WriteBytes(temp / c.name, c.bytes);
        const std::pair<DocumentChecks, DocumentStatus> runs[] = {
            {DocumentChecks::Open, c.open},
            {DocumentChecks::NotEmpty, c.notEmpty},
            {DocumentChecks::None, c.none},
        };
        for (const auto& [checks, expected] : runs) {
            // Fresh settings for each run, with the storage left at its default. The result is
            // then only kept in the outcome, so the file is unchanged when the next check reads
            // it.
            DocumentSettings settings;
            settings.checks = checks;
            const DocumentOutcome outcome = Process(temp.Path(), c.name, settings);
            EXPECT_STREQ(StatusName(outcome.status), StatusName(expected));
            // Under NotEmpty and None the flag must stay false even for a page that is not Word's,
            // so the expectation combines the check with the table's value.
            EXPECT_EQ(outcome.notWord, checks == DocumentChecks::Open && c.notWord);
        }
    }
}

// A result is known by the head the optimizer writes, never by what its text says: a page about
// Microsoft Word is as much a result as any other, and Word's own pages never have that head.
TEST(DocumentPipelineTest, AResultOfThisProgramIsLeftAsItIsWhenAsked) {
    // The result is assembled from pieces so that each case can drop or change exactly one of them
    // and show whether that piece matters to the recognition.
    TempFolder temp;
    const std::string doctype =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
    const std::string head = "<html>\r\n<head>\r\n<title>Report</title>\r\n";
    const std::string meta =
        "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n";
    // The closing head tag belongs to this piece. The case without a style sheet therefore has no
    // </head> either, and it must still be recognized.
    const std::string style =
        "<STYLE TYPE=\"text/css\">\r\np {font-size:12.0pt;font-family:Arial}\r\n</style>\r\n"
        "</head>\r\n";
    const std::string body = "<body>\r\n <p>Text</p>\r\n</body>\r\n</html>\r\n";
    const std::string own = doctype + head + meta + style + body;
    // Changes the first occurrence only. The searched text has to be present: otherwise find gives
    // npos and replace throws std::out_of_range, so a case that no longer matches the pieces above
    // fails instead of testing the unchanged result.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = own;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Drops every CR, one per pass, and leaves the LFs, so the head has to be recognized with
    // either kind of line end.
    std::string withLf = own;
    for (std::size_t cr; (cr = withLf.find('\r')) != std::string::npos;)
        withLf.erase(cr, 1);
    // Stored marks the texts that must not be taken for a result. They differ from a real one by
    // little, such as quotes around Content-Type or an empty line before the DOCTYPE, so a looser
    // comparison would skip documents that still need work.
    const struct {
        const char* what;
        std::string bytes;
        DocumentStatus status;
    } cases[] = {
        {"a result", own, DocumentStatus::AlreadyOptimized},
        {"a result whose text names Microsoft Word",
         replaced("<p>Text</p>", "<p>Saved by Microsoft Word 11</p>"),
         DocumentStatus::AlreadyOptimized},
        {"a result with LF line ends", withLf, DocumentStatus::AlreadyOptimized},
        {"a result without a style sheet", doctype + head + meta + body,
         DocumentStatus::AlreadyOptimized},
        {"a result without a title", replaced("<title>Report</title>", ""),
         DocumentStatus::AlreadyOptimized},
        {"a title over two lines", replaced("Report", "Annual\r\nreport"),
         DocumentStatus::AlreadyOptimized},
        {"a result in UTF-8", replaced("windows-1251", "utf-8"), DocumentStatus::AlreadyOptimized},
        {"the style sheet of maximum",
         replaced("Arial}\r\n", "Arial;margin:0cm}\r\ntd {vertical-align:top}\r\n"),
         DocumentStatus::AlreadyOptimized},
        {"Word's own page after the same DOCTYPE",
         replaced(meta, meta + "<meta name=Generator content=\"Microsoft Word 11\">\r\n"),
         DocumentStatus::Stored},
        {"a head with a line of its own", replaced("</style>", "</style>\r\n<link rel=stylesheet>"),
         DocumentStatus::Stored},
        {"another META line", replaced("http-equiv=Content-Type", "http-equiv=\"Content-Type\""),
         DocumentStatus::Stored},
        {"the DOCTYPE further down", "\r\n" + own, DocumentStatus::Stored},
        {"another DOCTYPE",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n" + own.substr(doctype.size()),
         DocumentStatus::Stored},
        {"the DOCTYPE line run on", replaced(doctype, doctype.substr(0, doctype.size() - 2)),
         DocumentStatus::Stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, which works because the default storage leaves
        // nothing else in the folder.
        WriteBytes(temp / "x.htm", c.bytes);
        DocumentSettings settings;
        settings.skipOwnResults = true;
        const DocumentOutcome outcome = Process(temp.Path(), "x.htm", settings);
        EXPECT_STREQ(StatusName(outcome.status), StatusName(c.status));
    }
}

// Ties the recognition to stored optimizer results instead of the hand-made head used above. If
// the head in those files changes, LooksLikeOwnResult has to change with it.
TEST(DocumentPipelineTest, TheOptimizersResultsAreKnownAsSuch) {
    const fs::path golden = fs::path(SAPWICK_SOURCE_DIR) / "tests" / "engine" / "golden";
    for (const char* level : {"maximum", "approximate", "clean"}) {
        const std::string result = ReadBytes(golden / (std::string("sample.") + level + ".htm"));
        EXPECT_TRUE(LooksLikeOwnResult(result)) << level;
    }
    // The counterpart: a function that accepted every page would pass the loop above but fail
    // here.
    EXPECT_FALSE(
        LooksLikeOwnResult(ReadBytes(fs::path(SAPWICK_SOURCE_DIR) / "examples" / "sample.htm")));
}

// With the default storage the result comes back in outcome.text. It must equal what the optimizer
// gives when called directly with the same level, so the pipeline adds no change of its own.
TEST(DocumentPipelineTest, KeptResultsComeBackAndTheFiguresAreTheOptimizers) {
    TempFolder temp;
    const std::string page = WordDocument("<p class=MsoNormal><span lang=EN-US>Words</span></p>");
    WriteBytes(temp / "report.htm", page);
    DocumentSettings settings;
    settings.level = FormattingLevel::Clean;
    const DocumentOutcome outcome = Process(temp.Path(), "report.htm", settings);
    ASSERT_STREQ(StatusName(outcome.status), "Stored");
    EXPECT_EQ(outcome.text, Optimized(FormattingLevel::Clean, page));
    // The size before is that of the file on disk and the size after is that of the kept text. The
    // casts match the signed type of the figures and avoid comparing signed with unsigned.
    EXPECT_EQ(outcome.figures.bytesBefore, static_cast<std::int64_t>(page.size()));
    EXPECT_EQ(outcome.figures.bytesAfter, static_cast<std::int64_t>(outcome.text.size()));
    EXPECT_EQ(outcome.figures.tagsBefore, 4);
    EXPECT_EQ(outcome.figures.tagsAfter, 1);
    // The one entry is report.htm itself.
    EXPECT_EQ(FolderContents(temp.Path()).size(), 1u) << "a kept result writes nothing";
}

// The source is filled in by hand instead of through DocumentSource::File, so there is no folder
// or file to read from.
TEST(DocumentPipelineTest, ATextAlreadyReadIsOptimizedAsItIs) {
    DocumentSource source;
    source.text = "<html><body><p>Text</p></body></html>";  // no line model applied to it
    DocumentSettings settings;
    settings.checks = DocumentChecks::None;
    DocumentHooks hooks;
    const DocumentOutcome outcome = ProcessDocument(std::move(source), settings, hooks);
    EXPECT_STREQ(StatusName(outcome.status), "Stored");
    // The text has 6+6+3+4+4+7+7 = 37 bytes from <html> to </html>. A line end added on the way in
    // would raise the figure.
    EXPECT_EQ(outcome.figures.bytesBefore, 37);
}

// Only a result stored in the other folder takes its pictures along: the others stay beside the
// pictures their references name.
TEST(DocumentPipelineTest, EachBatchModeStoresWhereItsPathSays) {
    const struct {
        BatchMode mode;
        const char* result;  // relative to the temporary folder
        const char* reference;
    } cases[] = {
        {BatchMode::ReplaceOriginal, "docs/a.htm", "src=\"a_files/image001.gif\""},
        {BatchMode::PrefixOpt, "docs/opt-a.htm", "src=\"a_files/image001.gif\""},
        {BatchMode::OtherFolder, "out/a.htm", "src=\"a/image001.gif\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // A new folder for each mode, because the picture check at the end would otherwise find
        // what an earlier mode had copied.
        TempFolder temp;
        const std::string page =
            WordDocument("<p class=MsoNormal>a <img src=\"a_files/image001.gif\"></p>");
        WriteBytes(temp / "docs" / "a.htm", page);
        WriteBytes(temp / "docs" / "a_files" / "image001.gif", "GIF89a");
        fs::create_directories(temp / "out");
        DocumentSettings settings;
        settings.storage = ResultStorage::Batch;
        settings.batchMode = c.mode;
        // Set for every mode, although only OtherFolder may use it. The other two have to leave it
        // alone and write beside the document.
        settings.outputFolder = temp / "out";
        const DocumentOutcome outcome = Process(temp / "docs", "a.htm", settings);
        EXPECT_STREQ(StatusName(outcome.status), "Stored");
        EXPECT_EQ(outcome.resultPath, temp / c.result);
        // The kept text is the one before the line model is applied, so the model has to be
        // applied here to get the bytes of the file.
        EXPECT_EQ(ReadBytes(temp / c.result), ApplyLineModel(outcome.text));
        EXPECT_NE(outcome.text.find(c.reference), std::string::npos);
        // Checks both directions: the picture must be copied for OtherFolder and must not appear
        // in the output folder for the other modes.
        EXPECT_EQ(fs::exists(temp / "out" / "a" / "image001.gif"),
                  c.mode == BatchMode::OtherFolder);
    }
}

// Stands for the save dialog of AskEachFile.
class AskingHooks final : public DocumentHooks {
  public:
    // The answer is fixed in advance. An empty optional stands for a dialog closed without
    // choosing a path.
    explicit AskingHooks(std::optional<fs::path> answer) : answer_(std::move(answer)) {}
    std::optional<fs::path> AskResultPath(const std::string& name) override {
        // The hook gets the bare file name, without the folder.
        EXPECT_EQ(name, "a.htm");
        ++asked;
        return answer_;
    }
    // Public so that a test can see that the question came exactly once for a document.
    int asked = 0;

  private:
    std::optional<fs::path> answer_;
};

TEST(DocumentPipelineTest, AskEachFileSavesWithPicturesWhereTheAnswerSays) {
    TempFolder temp;
    WriteBytes(temp / "docs" / "a.htm",
               WordDocument("<p class=MsoNormal><img src=\"a_files/image001.gif\"></p>"));
    WriteBytes(temp / "docs" / "a_files" / "image001.gif", "GIF89a");
    fs::create_directories(temp / "out");
    DocumentSettings settings;
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::AskEachFile;
    // First a path, then no answer. The second run must end as NotStored, which is an outcome of
    // its own and not a failed write. The file checks after the loop look at what the first run
    // saved.
    for (const std::optional<fs::path>& answer :
         {std::optional<fs::path>(temp / "out" / "new.htm"), std::optional<fs::path>()}) {
        // New hooks for each answer, so the count starts from zero.
        AskingHooks hooks(answer);
        const DocumentOutcome outcome =
            ProcessDocument(DocumentSource::File(temp / "docs", "a.htm"), settings, hooks);
        EXPECT_EQ(hooks.asked, 1);
        EXPECT_STREQ(StatusName(outcome.status), answer ? "Stored" : "NotStored");
    }
    // The answer new.htm decides the name of the picture folder: a_files/image001.gif of the
    // document becomes new/image001.gif beside the result, in the file system and in the
    // reference.
    EXPECT_EQ(ReadBytes(temp / "out" / "new" / "image001.gif"), "GIF89a");
    EXPECT_NE(ReadBytes(temp / "out" / "new.htm").find("src=\"new/image001.gif\""),
              std::string::npos);
}

TEST(DocumentPipelineTest, AResultThatCannotBeWrittenSaysWhereAndWhy) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p>a</p>"));
    // A folder with the result's name blocks the write. Unlike missing permissions, this also
    // holds when the tests run as root.
    fs::create_directories(temp / "opt-a.htm");
    DocumentSettings settings;
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::PrefixOpt;
    const DocumentOutcome outcome = Process(temp.Path(), "a.htm", settings);
    EXPECT_STREQ(StatusName(outcome.status), "NotWritten");
    // The path is reported although nothing was written there, so that a message can name the
    // place as well as the reason.
    EXPECT_EQ(outcome.resultPath, temp / "opt-a.htm");
    EXPECT_EQ(ErrorText(outcome.error), "it is a folder");
}

// Runs out of memory once the optimizer has started on the document.
class OutOfMemory final : public DocumentHooks {
  public:
    void SetProgress(int position) override {
        // A report of position 0 passes, so the exception starts inside the optimizer's run and
        // has to travel through it. ProcessDocument must turn it into a status; if it escaped, the
        // test would end with an exception.
        if (position > 0) throw std::bad_alloc();
    }
};

TEST(DocumentPipelineTest, ADocumentThatDoesNotFitIntoMemoryFailsAlone) {
    TempFolder temp;
    const std::string page = WordDocument("<p class=MsoNormal>a</p>");
    WriteBytes(temp / "a.htm", page);
    DocumentSettings settings;
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::PrefixOpt;
    OutOfMemory hooks;
    const DocumentOutcome outcome =
        ProcessDocument(DocumentSource::File(temp.Path(), "a.htm"), settings, hooks);
    EXPECT_STREQ(StatusName(outcome.status), "TooLarge");
    // The size is still reported after the failure and equals the bytes of the file.
    EXPECT_EQ(outcome.size, page.size());
    // The failure comes before the result is stored, so not even a partial file may be left under
    // its name.
    EXPECT_FALSE(fs::exists(temp / "opt-a.htm"));

    // The same file and settings again, this time with hooks that do not throw. The failed run
    // must leave nothing behind that stops a later one.
    DocumentHooks enough;
    EXPECT_STREQ(
        StatusName(
            ProcessDocument(DocumentSource::File(temp.Path(), "a.htm"), settings, enough).status),
        "Stored")
        << "the next document goes on";
}

}  // namespace
}  // namespace sapwick::testing
