// File > Open: one file is read and shown, several files only fill the list.
#include <gtest/gtest.h>

#include "sapwick/workflow/menu_items.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Plays the answer of the file dialog into the Open command and checks the state, labels, buttons
// and notices it leaves. A single path is read, tested for being HTML and from Word, and
// previewed; a folder followed by names separated by "\r" only fills the list. The fixture shares
// one bench within a test, so tests that open repeatedly clear the messages in between. Several
// tests first plant old text, counts or button states, to prove that Open resets them or leaves
// them alone.
const std::string kPrefix = "Состояние: ";

// OpenOne writes a real file before opening it, since a single document is read from disk. Tests
// of several files pass made-up paths instead.
class OpenCommandTest : public ::testing::Test {
  protected:
    // Writes bytes as folder/name and opens that one file.
    fs::path OpenOne(const std::string& name, const std::string& bytes) {
        fs::path path = bench.temp / "docs" / name;
        WriteBytes(path, bytes);
        bench.Open(path.string());
        return path;
    }

    // Has to stay above the two references, which are bound to its parts in the order of
    // declaration.
    Workbench bench;
    ScriptedWindow& window = bench.window;
    AppState& state = bench.app.state;
};

TEST_F(OpenCommandTest, OneWordDocumentIsReadAndShown) {
    const std::string document = WordDocument("<p class=MsoNormal>Привет</p>");
    const fs::path path = OpenOne("report.htm", document);

    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(state.SingleDocument);
    EXPECT_EQ(state.DocumentText, document);
    // Appending "" adds a final separator. It matters, because paths compare by element and "docs"
    // is not equal to "docs/".
    EXPECT_EQ(state.SourceFolder, path.parent_path() / "");
    EXPECT_EQ(window.Label(WindowLabel::Folder), (path.parent_path() / "").string());
    EXPECT_EQ(window.preview, document);
    EXPECT_EQ(window.previewCharset, "");
    EXPECT_EQ(window.Label(WindowLabel::FileName), "Имя файла: report.htm");
    EXPECT_EQ(window.Label(WindowLabel::SizeBefore),
              "Размер файла: " + std::to_string(document.size()) + " байт");
    // A caption with nothing after the colon means no value yet: these four wait for Optimize.
    EXPECT_EQ(window.Label(WindowLabel::TagCount), "Число тегов: ");
    EXPECT_EQ(window.Label(WindowLabel::SizeAfter), "Размер файла: ");
    EXPECT_EQ(window.Label(WindowLabel::RemovedBytes), "Удалено байт: ");
    EXPECT_EQ(window.Label(WindowLabel::RemovedTags), "Число удаленных тегов: ");
    EXPECT_TRUE(window.Visible(WindowPart::Preview));
    EXPECT_FALSE(window.Visible(WindowPart::FileList));
    EXPECT_FALSE(window.Visible(WindowPart::BatchPanel));
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
    EXPECT_FALSE(state.OptimizedOnce);
    // The order counts: choosing files first, waiting last. A refused document never gets to the
    // second state.
    EXPECT_EQ(window.stateHistory,
              (std::vector<std::string>{kPrefix + "Выбор файлов", kPrefix + "Ожидание"}));
}

TEST_F(OpenCommandTest, TheHtmlTestLooksAtTheLast31BytesInAnyCase) {
    const std::string word = "<p>Microsoft Word</p>";
    // The two cases with spaces sit on either side of the limit. "</html" is 6 bytes, and 23
    // spaces with CR LF make 25 more, 31 in all; one more space pushes the "<" out of the range.
    // They also show that the closing ">" is not needed.
    const struct {
        const char* what;
        std::string bytes;
        bool html;
    } cases[] = {
        {"closing tag in capitals", word + "</HTML>", true},
        {"25 bytes after it, CR LF included", word + "</html" + std::string(23, ' '), true},
        {"26 bytes after it", word + "</html" + std::string(24, ' '), false},
        {"a short text is searched whole", "</html>", true},
        {"no closing tag", word + "<html><body></body>", false},
        {"empty file", "", false},
        {"NUL as first byte", std::string("\0\0\r\n", 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.messages.clear();
        OpenOne("doc.htm", c.bytes);
        if (c.html) {
            // A text that passes the HTML test may still draw the warning that it is not from
            // Word, as the bare "</html>" has no trace of Word in it. Either outcome is accepted
            // here.
            EXPECT_TRUE(window.messages.empty() ||
                        window.messages == std::vector<std::string>{bench.app.strings.MsgNotWord});
        } else {
            EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNotHtml});
        }
    }
}

// What is tricky: the text of a page cut by a NUL byte looks whole ("alpha"), and Save would
// write it over nothing but a shorter page. Open refuses it with the line, in the window's
// language, and leaves no document to optimize or save.
TEST_F(OpenCommandTest, APageANulByteWouldCutShortIsRefusedWithItsLine) {
    const std::string page = std::string("<html><body>\r\n<p>one</p>\r\n<p>alpha\0beta gamma", 45) +
                             " delta</p>\r\n</body></html>\r\n";
    // Russian has to go first: the English strings replace those of the shared bench and nothing
    // puts them back.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        if (english) FillEnglishStrings(bench.app.strings);
        window.messages.clear();
        const fs::path path = OpenOne("cut.htm", page);
        const char* const line = english
                                     ? "line 3 holds a NUL byte; the text after it would be lost"
                                     : "в строке 3 стоит байт NUL: текст после него был бы "
                                       "потерян";
        EXPECT_EQ(window.messages,
                  std::vector<std::string>{bench.app.strings.MsgCannotRead + "\r\n" +
                                           path.string() + " (" + line + ")"});
        // On the second pass too, nothing may remain of the page.
        EXPECT_EQ(state.DocumentText, "");
        EXPECT_FALSE(window.Enabled(WindowButton::Optimize));
    }
}

TEST_F(OpenCommandTest, ADocumentNotFromWordIsWarnedAboutAndLoaded) {
    const std::string document = "<html><body><p>plain</p></body></html>\r\n";
    OpenOne("plain.htm", document);
    // Unlike the HTML test, this one only warns: the document is loaded, previewed and can be
    // optimized.
    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNotWord});
    EXPECT_EQ(state.DocumentText, document);
    EXPECT_EQ(window.preview, document);
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
}

// A refused document ends the command at once, and the window holds no document afterwards: what
// was optimized before is not the opened file's, and Save must not write it under any name.
TEST_F(OpenCommandTest, ARefusedDocumentEndsTheCommandAndLeavesNoDocument) {
    // Sets the window up as if an earlier document had been optimized and saved, so that each
    // reset below is a real change.
    window.SetButtonEnabled(WindowButton::Optimize, true);
    window.SetButtonEnabled(WindowButton::Browse, true);
    state.OptimizedOnce = true;
    state.DocumentText = "an optimized result";
    const fs::path path = OpenOne("notes.txt", "just some notes");

    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNotHtml});
    EXPECT_TRUE(state.SingleDocument);
    EXPECT_EQ(state.DocumentText, "");
    EXPECT_FALSE(state.OptimizedOnce);
    // The folder does move to that of the refused file, although no document is kept from it.
    EXPECT_EQ(state.SourceFolder, path.parent_path() / "");
    EXPECT_EQ(window.preview, "");
    EXPECT_TRUE(window.Visible(WindowPart::Preview));
    EXPECT_FALSE(window.Visible(WindowPart::BatchPanel));
    // Still "choosing files", since the command ended before it could go back to waiting.
    EXPECT_EQ(window.status[StatusPanel::State], kPrefix + "Выбор файлов");
    EXPECT_EQ(window.Label(WindowLabel::FileName), "Имя файла: ");
    // Nothing to optimize; Browse still opens the file saved last.
    EXPECT_FALSE(window.Enabled(WindowButton::Optimize));
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));
    window.messages.clear();
    // The name given here is not used: without a document Save shows its notice before running the
    // dialog, as the count of 0 confirms.
    bench.Save("never asked");
    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNothingToSave});
    EXPECT_EQ(window.dialogsRun["save"], 0);
}

TEST_F(OpenCommandTest, AFileThatCannotBeReadIsNamedInTheNotice) {
    const fs::path missing = bench.temp / "docs" / "gone.htm";
    // Switched off beforehand, so that the last check shows a failed read does not switch it on.
    window.SetButtonEnabled(WindowButton::Optimize, false);
    bench.Open(missing.string());
    ASSERT_EQ(window.messages.size(), 1u);
    // Only the heading and the path are checked, because the system's reason depends on the
    // messages locale.
    EXPECT_TRUE(window.messages[0].starts_with(bench.app.strings.MsgCannotRead));
    EXPECT_NE(window.messages[0].find(missing.string()), std::string::npos);
    EXPECT_EQ(state.DocumentText, "");
    EXPECT_FALSE(window.Enabled(WindowButton::Optimize));
}

TEST_F(OpenCommandTest, ThePreviewShowsAtMost40000Bytes) {
    // One length at the limit, which is shown whole, and one just over it, which loses its last
    // byte.
    for (const std::size_t length : {std::size_t{40000}, std::size_t{40001}}) {
        SCOPED_TRACE(length);
        std::string document = WordDocument("<p>");
        const std::string end = "</p></body></html>\r\n";
        // Pads to the length less the ending, so that adding the ending gives exactly the wanted
        // size and keeps the closing tag in the last bytes, where the HTML test looks for it.
        document.resize(length - end.size(), 'x');
        document += end;
        ASSERT_EQ(document.size(), length);
        OpenOne("long.htm", document);
        EXPECT_EQ(window.preview, document.substr(0, 40000));
    }
}

TEST_F(OpenCommandTest, ThePreviewIsToldTheDocumentsCharset) {
    // The counterpart of the first test, where the default document gives an empty charset.
    OpenOne("utf.htm", WordDocument("<p>Привет</p>", "utf-8"));
    EXPECT_EQ(window.previewCharset, "utf-8");
}

TEST_F(OpenCommandTest, SeveralFilesFillTheListInDialogOrder) {
    bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
    // Planted to show that choosing several files leaves the last single document in the state,
    // though the preview is emptied.
    state.DocumentText = "the last single document";
    // Nothing creates these files, so the lack of notices shows that they are not read yet. The
    // names are out of alphabetical order to prove that the list is not sorted.
    bench.Open("/data/docs\rb.htm\ra.htm\rc.htm");

    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(state.SingleDocument);
    EXPECT_EQ(window.fileList, (std::vector<std::string>{"b.htm", "a.htm", "c.htm"}));
    EXPECT_EQ(state.SourceFolder, fs::path("/data/docs/"));
    EXPECT_EQ(window.Label(WindowLabel::Folder), "/data/docs/");
    EXPECT_EQ(window.Label(WindowLabel::FilesChosen), "Выбрано файлов: 3");
    EXPECT_EQ(window.Label(WindowLabel::FileName), "Имя файла: ");
    EXPECT_EQ(state.DocumentText, "the last single document");
    EXPECT_EQ(window.preview, "");
    EXPECT_FALSE(window.Visible(WindowPart::Preview));
    EXPECT_TRUE(window.Visible(WindowPart::FileList));
    EXPECT_TRUE(window.Visible(WindowPart::BatchPanel));
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
    EXPECT_EQ(window.status[StatusPanel::State], kPrefix + "Ожидание");
}

TEST_F(OpenCommandTest, SeveralFilesInTheRootFolder) {
    // The root already ends in a separator, whereas "/data/docs" gains one.
    bench.Open("/\ra.htm\rb.htm");
    EXPECT_EQ(state.SourceFolder, fs::path("/"));
    EXPECT_EQ(window.fileList, (std::vector<std::string>{"a.htm", "b.htm"}));
}

TEST_F(OpenCommandTest, ALongSelectionIsNotRefused) {
    std::string chosen = "/data/a folder with a rather long name for many documents";
    for (int i = 0; i < 5000; ++i)
        chosen += "\rdocument number " + std::to_string(i) + ".htm";
    // Guards the test itself: the selection comes to about 124,000 bytes, and with fewer or
    // shorter names it might no longer be long enough to prove anything.
    ASSERT_GT(chosen.size(), 65520u);
    bench.Open(chosen);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.fileList.size(), 5000u);
    // The last name has to be complete, which a selection cut off at some length would not give.
    EXPECT_EQ(window.fileList.back(), "document number 4999.htm");
    EXPECT_EQ(window.Label(WindowLabel::FilesChosen), "Выбрано файлов: 5000");
}

// A cancelled Open emptied the list but left "Выбрано файлов: 8" and Optimize enabled over it.
TEST_F(OpenCommandTest, CancellingLeavesTheWindowAsItWas) {
    bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
    bench.Open("/data/docs\ra.htm\rb.htm");
    window.SetLabel(WindowLabel::FilesOptimized, "Оптимизировано файлов: 2");
    // Both are copies, taken after the set-up and before the cancel; a reference would change
    // along with the window and always match.
    const auto labels = window.labels;
    const AppState before = state;
    // No value stands for a cancelled dialog.
    bench.Open(std::nullopt);

    EXPECT_EQ(window.messages, std::vector<std::string>{"Вы ничего не выбрали!"});
    EXPECT_EQ(window.fileList, (std::vector<std::string>{"a.htm", "b.htm"}));
    EXPECT_EQ(window.labels, labels);
    EXPECT_EQ(state.SourceFolder, before.SourceFolder);
    EXPECT_FALSE(state.SingleDocument);
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize)) << "the list can still be optimized";
    EXPECT_EQ(window.status[StatusPanel::State], kPrefix + "Ожидание");

    // With nothing opened before, there is nothing to optimize after a cancel either.
    Workbench fresh;
    // Starts switched off, so the check proves that cancelling does not enable the button over an
    // empty list.
    fresh.window.SetButtonEnabled(WindowButton::Optimize, false);
    fresh.Open(std::nullopt);
    EXPECT_FALSE(fresh.window.Enabled(WindowButton::Optimize));
    EXPECT_TRUE(fresh.window.fileList.empty());
}

// "Выбрано файлов: 6 / Оптимизировано файлов: 8" after a new Open: the count of the batch before.
TEST_F(OpenCommandTest, ANewOpenClearsTheCountsOfTheBatchBefore) {
    bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
    // Counts as an earlier batch would leave them, with numbers that differ from those of the new
    // selection.
    window.SetLabel(WindowLabel::FilesOptimized, "Оптимизировано файлов: 8");
    window.SetLabel(WindowLabel::FilesChosen, "Выбрано файлов: 8");
    bench.Open("/data/docs\ra.htm\rb.htm");
    EXPECT_EQ(window.Label(WindowLabel::FilesChosen), "Выбрано файлов: 2");
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: ");
    // Opening a single document clears the number of chosen files as well, as there is no list any
    // more.
    OpenOne("single.htm", WordDocument("<p>text</p>"));
    EXPECT_EQ(window.Label(WindowLabel::FilesChosen), "Выбрано файлов: ");
}

// In "other folder" mode "Сохранять в папку:" showed the documents' folder, not where the
// results go.
TEST_F(OpenCommandTest, TheFolderLabelOfABatchShowsWhereItsResultsGo) {
    // Stays set for all the cases, so the last three show that it is ignored outside "other
    // folder" mode.
    state.BatchOutputFolder = "/data/out";
    const struct {
        int mode;
        const char* folder;
    } cases[] = {
        {menu_item::kOtherFolder, "/data/out"},
        {menu_item::kReplaceOriginal, "/data/docs/"},
        {menu_item::kPrefixOpt, "/data/docs/"},
        {menu_item::kAskEachFile, "/data/docs/"},
    };
    for (const auto& c : cases) {
        // The mode has to be checked before Open, which is what writes the label. The output
        // folder appears as it was set, the documents' folder with its final separator.
        bench.Check(menu_item::kApproximate, c.mode);
        bench.Open("/data/docs\ra.htm\rb.htm");
        EXPECT_EQ(window.Label(WindowLabel::Folder), c.folder) << c.mode;
    }
}

}  // namespace
}  // namespace sapwick::testing
