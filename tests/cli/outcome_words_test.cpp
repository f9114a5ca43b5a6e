// The command line's English for what became of a document: the pipeline hands over values, and
// these are the lines a run prints for them.
#include <gtest/gtest.h>

#include <cerrno>

#include "document_task.h"

namespace sapwick::cli {
namespace {

// Hands DescribeOutcome outcomes built by hand and compares the messages and flags it returns, so
// failures that are hard to bring about, such as a full file size limit, need no real file or run.
// With makes an outcome from a status and an error, a test adds the details that the wording
// depends on, and Words passes it on and keeps the parts to compare in a Said.
struct Said {
    std::vector<std::string> messages;
    bool failed = false;
    bool skipped = false;
};

// The document is named x.htm throughout, which is why each expected line begins with it. The
// storage matters where the line says where the result was to go: a path or standard output.
Said Words(const DocumentOutcome& outcome, ResultStorage storage = ResultStorage::Batch) {
    DocumentSettings settings;
    settings.storage = storage;
    const DocumentReport report = DescribeOutcome("x.htm", outcome, settings, true);
    return {report.messages, report.failed, report.skipped};
}

DocumentOutcome With(DocumentStatus status, std::optional<FileError> error = std::nullopt) {
    DocumentOutcome outcome;
    outcome.status = status;
    outcome.error = std::move(error);
    // Set whatever the status is; the expected lines show it only where a result could not be
    // written.
    outcome.resultPath = "out/x.htm";
    return outcome;
}

TEST(OutcomeWordsTest, EachStatusHasItsLine) {
    FileError tooLarge = FileError::Of("x.htm", FileError::Kind::TooLarge);
    // Kept in a field of its own, since the kind of error alone cannot give the 120 bytes of the
    // message.
    tooLarge.size = 120;
    FileError nul = FileError::Of("x.htm", FileError::Kind::NotHtml);
    nul.nulLine = 3;
    DocumentOutcome folder = With(DocumentStatus::NotWritten, FileError::System("out", EACCES));
    // The flag changes the wording: the error is about out, but the line still names out/x.htm and
    // gives the folder as the reason.
    folder.folderNotMade = true;
    DocumentOutcome notUtf8 = With(DocumentStatus::NotConverted);
    // Position 186 is printed in decimal and the byte in hex; 0x98 is the one byte value that
    // windows-1251 leaves undefined.
    notUtf8.notUtf8 = Utf8Failure{"windows-1251", 186, 0x98};
    DocumentOutcome noCharset = With(DocumentStatus::NotConverted);
    // The two zeros do not show in the expected line, which speaks of the charset alone.
    noCharset.notUtf8 = Utf8Failure{"x-foo", 0, 0};
    const struct {
        const char* what;
        DocumentOutcome outcome;
        ResultStorage storage;
        const char* line;
        bool failed;
    } cases[] = {
        {"unreadable", With(DocumentStatus::CannotRead, FileError::System("x.htm", ENOENT)),
         ResultStorage::Batch, "x.htm: cannot be read (No such file or directory)", true},
        {"too large", With(DocumentStatus::TooLarge, tooLarge), ResultStorage::Batch,
         "x.htm: too large to optimize: 120 bytes", true},
        {"cut by a NUL byte", With(DocumentStatus::NotHtml, nul), ResultStorage::Batch,
         "x.htm: the text ends at a NUL byte in line 3, before </html>", true},
        {"no body", With(DocumentStatus::NoBody), ResultStorage::Batch,
         "x.htm: no <body> tag: nothing to optimize", true},
        {"a result", With(DocumentStatus::AlreadyOptimized), ResultStorage::Batch,
         "x.htm: already optimized, left as it is", false},
        {"locked", With(DocumentStatus::InUse), ResultStorage::Batch,
         "x.htm: in use by another run, left as it is", false},
        {"result not written",
         With(DocumentStatus::NotWritten, FileError::System("out/x.htm", EFBIG)),
         ResultStorage::Batch, "x.htm: result not written to out/x.htm (File too large)", true},
        {"standard output gone", With(DocumentStatus::NotWritten, FileError::System({}, EPIPE)),
         ResultStorage::StandardOutput,
         "x.htm: result not written to standard output (Broken pipe)", true},
        {"no output folder", std::move(folder), ResultStorage::Batch,
         "x.htm: result not written to out/x.htm (its folder cannot be made: Permission denied)",
         true},
        {"a byte that is no text of its charset", std::move(notUtf8), ResultStorage::Batch,
         "x.htm: cannot be written in UTF-8: byte 186 (0x98) is not windows-1251 text", true},
        {"a charset with no conversion", std::move(noCharset), ResultStorage::Batch,
         "x.htm: cannot be written in UTF-8: its charset x-foo cannot be converted", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Said said = Words(c.outcome, c.storage);
        // Compared as a list of one, so an extra message fails the test as surely as a wrong one.
        EXPECT_EQ(said.messages, std::vector<std::string>{c.line});
        EXPECT_EQ(said.failed, c.failed);
        // Holds for the rows of this table, where a document either failed or was left as it is; a
        // row with a stored result would need a column of its own.
        EXPECT_EQ(said.skipped, !c.failed);
    }
}

TEST(OutcomeWordsTest, WarningsComeBeforeFailuresAndNameTheirFiles) {
    // The document itself is stored, so whatever makes the outcome a failure must come from its
    // pictures.
    DocumentOutcome outcome = With(DocumentStatus::Stored);
    outcome.notWord = true;
    outcome.pictures.skipped.push_back(FileError::Of("d/p.gif", FileError::Kind::OutsideFolder));
    outcome.pictures.notWritten.push_back(FileError::System("out/x/q.gif", EFBIG));
    const Said said = Words(outcome);
    EXPECT_EQ(said.messages,
              (std::vector<std::string>{
                  "x.htm: warning: not a Microsoft Word document; the result may be unexpected",
                  "x.htm: warning: picture skipped: d/p.gif (it lies outside the document's "
                  "folder)",
                  "x.htm: picture not copied: out/x/q.gif (File too large)"}));
    // The picture that could not be written causes this, and its line has no "warning:"; a skipped
    // picture only warns.
    EXPECT_TRUE(said.failed);
}

}  // namespace
}  // namespace sapwick::cli
