// File > Save: the document is written where the user chooses, its pictures copied into a
// folder named after the file; Browse opens what was written.
#include <gtest/gtest.h>

#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"
#include "sapwick/pipeline/save_with_images.h"
#include "sapwick/verify/document_words.h"
#include "sapwick/workflow/menu_items.h"
#include "text.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Saves small documents with pictures into an empty folder and compares what is on disk afterwards
// with what the references in the text ask for. The fixture's Open puts a document into the state
// and marks it as optimized, and Save drives the save command with a chosen path. Saving writes
// the page with its picture references changed to the new folder and copies the pictures, while
// the text in memory keeps its old references. Later tests cover failures, skipped pictures, a
// cancelled dialog and what Browse does after each of these outcomes.
class SaveTest : public ::testing::Test {
  protected:
    // Two pictures with different bytes, so that a copy under the wrong name shows up in the
    // comparisons. out has to exist before a save, because Save does not create the folder of the
    // page.
    void SetUp() override {
        WriteBytes(source / "report_files" / "image001.gif", "GIF89a one");
        WriteBytes(source / "report_files" / "image002.gif", "GIF89a two");
        fs::create_directories(out);
    }

    // Opens a document made of body, as Open does (its folder becomes SourceFolder), and takes
    // it for optimized as it stands, so that Save writes exactly that text.
    void Open(const std::string& body, const std::string& charset = "windows-1251") {
        const fs::path path = source / "report.htm";
        WriteBytes(path, WordDocument(body, charset));
        bench.Open(path.string());
        state.OptimizedOnce = true;
        // Drops whatever opening reported, so that the tests can count the messages of Save alone.
        window.messages.clear();
    }

    void Save(const fs::path& path) { bench.Save(path.string()); }

    Workbench bench;
    // References into bench, and the two paths below are built from bench.temp, so bench must stay
    // declared first.
    ScriptedWindow& window = bench.window;
    AppState& state = bench.app.state;
    const fs::path source = bench.temp / "docs";
    const fs::path out = bench.temp / "out";
};

TEST_F(SaveTest, ADocumentWithoutPicturesIsWrittenAsItIs) {
    Open("<p>no pictures</p>");
    const std::string text = state.DocumentText;
    Save(out / "plain.htm");
    EXPECT_EQ(ReadBytes(out / "plain.htm"), text);
    EXPECT_EQ(FolderContents(out).size(), 1u) << "no picture folder";
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(state.LastSavedPath, out / "plain.htm");
    // Joining with an empty name adds the separator at the end, which the label shows.
    EXPECT_EQ(window.Label(WindowLabel::Folder), (out / "").string());
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    // The state panel says where the page went.
    EXPECT_EQ(window.status[StatusPanel::State],
              "Состояние: Сохранено в " + (out / "plain.htm").string());
}

TEST_F(SaveTest, PicturesAreCopiedIntoAFolderNamedAfterTheSavedFile) {
    Open("<img src=\"report_files/image001.gif\">\r\n<img src=\"report_files/image002.gif\">");
    std::string expected = state.DocumentText;
    Save(out / "new.htm");
    // Both references change from report_files/ to new/, the file name without its extension.
    // Nothing else in the page may differ.
    ReplaceAll(expected, "report_files/", "new/");
    // The whole content of the folder is compared, so a stray extra file fails the test as well as
    // a missing one.
    EXPECT_EQ(FolderContents(out), (std::map<std::string, std::string>{
                                       {"new", "<folder>"},
                                       {"new/image001.gif", "GIF89a one"},
                                       {"new/image002.gif", "GIF89a two"},
                                       {"new.htm", expected},
                                   }));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SaveTest, TheOptimizedSampleTakesItsPicturesAlong) {
    const fs::path examples = fs::path(SAPWICK_SOURCE_DIR) / "examples";
    bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
    bench.Open((examples / "sample.htm").string());
    OptimizeCommand(bench.app);
    std::string expected = state.DocumentText;
    // Makes sure that the optimized sample still has such a reference. Without one the replacement
    // below would change nothing and the test would prove little.
    ASSERT_NE(expected.find("<img src=\"sample_files/image001.gif\">"), std::string::npos);
    Save(out / "trip.htm");
    ReplaceAll(expected, "src=\"sample_files/", "src=\"trip/");
    EXPECT_EQ(ReadBytes(out / "trip.htm"), ApplyLineModel(expected));
    for (const char* picture : {"image001.gif", "image002.png"}) {
        EXPECT_EQ(ReadBytes(out / "trip" / picture),
                  ReadBytes(examples / "sample_files" / picture));
    }
    // The page, its picture folder and the two pictures in it.
    EXPECT_EQ(FolderContents(out).size(), 4u);
    EXPECT_TRUE(window.messages.empty());
}

// Each row saves one image element and states the new reference, the files copied and the picture
// named in a message, if there is one. Three outcomes matter: the reference is rewritten and the
// file copied, the reference is left alone without a word, or it is left alone and the picture is
// named. A missing picture is a case of its own: its reference is rewritten, nothing is copied and
// no message appears.
TEST_F(SaveTest, ReferencesAreRewrittenByTheirForm) {
    // These files give the rows something to find. Those in sub and in pics exist too, so that a
    // row which skips them shows a decision and not a missing file.
    WriteBytes(source / "pic.gif", "beside the document");
    WriteBytes(source / "My Doc_files" / "image001.gif", "in a folder with a blank");
    WriteBytes(source / "report_files" / "my pic.gif", "a name with a blank");
    WriteBytes(source / "report_files" / "sub" / "a.gif", "one folder deeper");
    WriteBytes(bench.temp / "pics" / "a.gif", "outside the document's folder");
    const struct {
        const char* what;
        std::string element;
        std::string saved;
        std::map<std::string, std::string> copied;  // below out/new
        // Rows that leave this out expect no message at all.
        const char* skipped = nullptr;              // the picture the window names
    } cases[] = {
        {"a name without folder",
         "<img src=\"pic.gif\">",
         "<img src=\"new/pic.gif\">",
         {{"pic.gif", "beside the document"}}},
        {"an escaped blank in the folder",
         "<img src=\"My%20Doc_files/image001.gif\">",
         "<img src=\"new/image001.gif\">",
         {{"image001.gif", "in a folder with a blank"}}},
        {"an escaped blank in the name",
         "<img src=\"report_files/my%20pic.gif\">",
         "<img src=\"new/my%20pic.gif\">",
         {{"my pic.gif", "a name with a blank"}}},
        {"single quotes",
         "<img src='report_files/image001.gif'>",
         "<img src='new/image001.gif'>",
         {{"image001.gif", "GIF89a one"}}},
        // A reference that steps out of the folder leads nowhere from the saved file: named.
        {"a parent-folder step",
         "<img src=\"../pics/a.gif\">",
         "<img src=\"../pics/a.gif\">",
         {},
         "../pics/a.gif"},
        {"an absolute path", "<img src=\"/etc/hostname\">", "<img src=\"/etc/hostname\">", {}},
        {"a backslash first", "<img src=\"\\pics\\a.gif\">", "<img src=\"\\pics\\a.gif\">", {}},
        {"a drive", "<img src=\"C:/pics/a.gif\">", "<img src=\"C:/pics/a.gif\">", {}},
        {"an address", "<img src=\"http://host/a.gif\">", "<img src=\"http://host/a.gif\">", {}},
        // Only a folder beside the document is carried: a deeper one is named, not left
        // silently pointing nowhere.
        {"a second slash",
         "<img src=\"report_files/sub/a.gif\">",
         "<img src=\"report_files/sub/a.gif\">",
         {},
         "report_files/sub/a.gif"},
        {"a missing picture",
         "<img src=\"report_files/none.gif\">",
         "<img src=\"new/none.gif\">",
         {}},
        // Word 2000 writes its picture folder after "./".
        {"a folder after ./",
         "<img src=\"./report_files/image001.gif\">",
         "<img src=\"new/image001.gif\">",
         {{"image001.gif", "GIF89a one"}}},
        {"a name after ./",
         "<img src=\"./pic.gif\">",
         "<img src=\"new/pic.gif\">",
         {{"pic.gif", "beside the document"}}},
        {"./ after ./",
         "<img src=\"././report_files/image001.gif\">",
         "<img src=\"././report_files/image001.gif\">",
         {},
         "./report_files/image001.gif"},
        {"../ after ./",
         "<img src=\"./../pics/a.gif\">",
         "<img src=\"./../pics/a.gif\">",
         {},
         "../pics/a.gif"},
        {"no quotes",
         "<img src=report_files/image001.gif>",
         "<img src=\"new/image001.gif\">",
         {{"image001.gif", "GIF89a one"}}},
        {"a name without folder and quotes",
         "<img src=pic.gif width=3>",
         "<img src=\"new/pic.gif\" width=3>",
         {{"pic.gif", "beside the document"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each row, as files copied by the row before would otherwise count as
        // copied by this one.
        fs::remove_all(out);
        fs::create_directories(out);
        Open("<p>" + c.element + "</p>");
        std::string expected = state.DocumentText;
        // The page around the element is the same before and after, so replacing just the element
        // gives the complete expected file.
        ReplaceAll(expected, c.element, c.saved);
        Save(out / "new.htm");
        EXPECT_EQ(ReadBytes(out / "new.htm"), expected);
        std::map<std::string, std::string> written = FolderContents(out);
        // erase returns the number of entries removed, so these two lines check that the page and
        // the folder are there and also leave only the pictures in the map.
        EXPECT_EQ(written.erase("new.htm"), 1u);
        EXPECT_EQ(written.erase("new"), 1u) << "the folder is made for the first picture";
        std::map<std::string, std::string> copied;
        // "new/" has four characters, so new/pic.gif becomes pic.gif, the form used in the table.
        for (const auto& [name, bytes] : written)
            copied[name.substr(4)] = bytes;  // below "new/"
        EXPECT_EQ(copied, c.copied);
        if (c.skipped) {
            ASSERT_EQ(window.messages.size(), 1u);
            // The message holds the document's folder joined with the reference as it was written,
            // steps such as ../ included. A leading ./ is taken off once, so ././report_files is
            // named as ./report_files.
            EXPECT_NE(window.messages[0].find((source / c.skipped).string()), std::string::npos)
                << window.messages[0];
            // Cleared here so that the check below holds for both kinds of rows: no message beyond
            // the expected one.
            window.messages.clear();
        }
        EXPECT_TRUE(window.messages.empty());
    }
    // The picture outside the document's folder is still alone there, so no row wrote anything
    // next to it.
    EXPECT_EQ(FolderContents(bench.temp / "pics").size(), 1u);
}

// An image tag whose source cannot be read must not stop or mislead the search for the next one.
// In the first row the src of the paragraph belongs to no image and stays, while the image after
// it is still rewritten. In the third row the quotes close only after the tag has ended, so the
// value is left as it is.
TEST_F(SaveTest, ImageTagsWithoutASourceArePassedThrough) {
    const struct {
        const char* what;
        std::string body;
        std::string saved;
    } cases[] = {
        {"no src in the tag",
         "<img width=10><p src=\"report_files/image001.gif\"><img "
         "src=\"report_files/image002.gif\">",
         "<img width=10><p src=\"report_files/image001.gif\"><img src=\"new/image002.gif\">"},
        {"a value that is none without quotes", "<img src=a'b.gif><img src=\"pic.gif\">",
         "<img src=a'b.gif><img src=\"new/pic.gif\">"},
        {"a value that runs past the tag", "<img src=\"report_files/image001.gif>\">",
         "<img src=\"report_files/image001.gif>\">"},
        {"an unterminated tag", "<img src=", "<img src="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open("<p>" + c.body + "</p>");
        std::string expected = state.DocumentText;
        ReplaceAll(expected, c.body, c.saved);
        Save(out / "new.htm");
        EXPECT_EQ(ReadBytes(out / "new.htm"), expected);
    }
}

// The folder takes the file name up to its last dot, so penza.v1.htm gives penza.v1. The reference
// holds just that name, without the folders above it, because it is resolved from where the page
// lies.
TEST_F(SaveTest, ThePictureFolderIsNamedByTheFileNameOnly) {
    const struct {
        const char* path;
        const char* folder;  // relative to out
        // Written in the bytes of the document, which is windows-1251 here. For the Cyrillic name
        // they differ from the UTF-8 bytes of the path.
        const char* reference;
    } cases[] = {
        {"web.old/doc.htm", "web.old/doc", "doc/image001.gif"},
        {"a.b.htm", "a.b", "a.b/image001.gif"},
        {"penza.v1.htm", "penza.v1", "penza.v1/image001.gif"},
        {"report.htm", "report", "report/image001.gif"},
        {"Отчёт за год.html", "Отчёт за год",
         "\xce\xf2\xf7\xb8\xf2 \xe7\xe0 \xe3\xee\xe4/image001.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PictureFolderName(out / c.path), fs::path(c.folder).filename().string());
        Open("<img src=\"report_files/image001.gif\">");
        // Needed for web.old, which does not exist yet.
        fs::create_directories((out / c.path).parent_path());
        Save(out / c.path);
        EXPECT_EQ(ReadBytes(out / c.folder / "image001.gif"), "GIF89a one");
        EXPECT_NE(ReadBytes(out / c.path).find(std::string("src=\"") + c.reference + "\""),
                  std::string::npos);
    }
    // Cutting the whole path at its first dot would turn web.old/doc.htm into web.
    EXPECT_FALSE(fs::exists(out / "web")) << "a \".\" in a folder name changes nothing";
}

// The part before the last dot is used if it holds anything but dots. Otherwise the full name gets
// _files added: noext gives noext_files and ..htm gives ..htm_files, while report. gives report
// and .hidden.htm gives .hidden. A path that ends in a separator has no file name and gives an
// empty one.
TEST_F(SaveTest, ANameWithoutADotGetsTheFolderWordWouldGiveIt) {
    const struct {
        const char* path;
        const char* folder;
    } names[] = {
        {"/out/noext", "noext_files"},
        {"/out/web.old/noext", "noext_files"},
        {"/out/a.b", "a"},
        {"/out/a.b.c", "a.b"},
        {"/out/report.", "report"},
        {"/out/.htm", ".htm_files"},
        {"/out/.hidden.htm", ".hidden"},
        {"/out/.profile", ".profile_files"},
        {"/out/..htm", "..htm_files"},
        {"/out/...htm", "...htm_files"},
        {"/out/", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(PictureFolderName(c.path), c.folder) << c.path;

    // The same rule through a real save. The new folder happens to have the name of the old one,
    // so the reference reads the same as before and just the copied file shows that the picture
    // came along.
    Open("<img src=\"report_files/image001.gif\">");
    Save(out / "report");
    EXPECT_EQ(ReadBytes(out / "report_files" / "image001.gif"), "GIF89a one");
    EXPECT_NE(ReadBytes(out / "report").find("src=\"report_files/image001.gif\""),
              std::string::npos);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));
}

TEST_F(SaveTest, APictureShownManyTimesIsCopiedOnce) {
    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += "<img src=\"report_files/image001.gif\">";
    body += "<img src=\"report_files/image002.gif\"><img src=\"report_files/image001.gif\">";
    Open(body);
    // Made in advance, so that the folder handed to FilesWrittenIn is there before the save
    // starts.
    fs::create_directories(out / "new");
    // Counts writes and not files: copying the same picture again would leave the same two files
    // behind, but raise this number.
    const int written = FilesWrittenIn(out / "new", [&] { Save(out / "new.htm"); });
    EXPECT_EQ(written, 2) << "one copy of each picture";
    EXPECT_EQ(ReadBytes(out / "new" / "image001.gif"), "GIF89a one");
    EXPECT_EQ(ReadBytes(out / "new" / "image002.gif"), "GIF89a two");
    const std::string saved = ReadBytes(out / "new.htm");
    // 2000 references from the loop and two more. Copying once must not drop or skip a reference,
    // so all of them are still in the page and point into the new folder.
    EXPECT_EQ(verify::PictureSources(verify::BodyOf(saved)).size(), 2002u);
    for (const std::string& source : verify::PictureSources(verify::BodyOf(saved)))
        EXPECT_TRUE(source.starts_with("new/image00")) << source;
}

// A name with nothing before its extension once kept references to pictures it did not copy.
TEST_F(SaveTest, HiddenNamesTakeTheirPicturesAlong) {
    // std::pair is spelled out in the first element so that the type of the list can be deduced
    // from it. The second element is then converted to that type.
    for (const auto& [name, folder] :
         {std::pair{".htm", ".htm_files"}, {".hidden.htm", ".hidden"}}) {
        SCOPED_TRACE(name);
        Open("<img src=\"report_files/image001.gif\">");
        Save(out / name);
        EXPECT_EQ(ReadBytes(out / folder / "image001.gif"), "GIF89a one");
        EXPECT_NE(ReadBytes(out / name).find(std::string("src=\"") + folder + "/image001.gif\""),
                  std::string::npos);
    }
}

TEST_F(SaveTest, ACyrillicPictureFolderOfAWindows1251Document) {
    // The folder name as the document spells it, in windows-1251, while the folder on disk is
    // created under its UTF-8 name. Save has to convert the reference to find the picture and
    // convert the new folder name back for the page.
    const std::string folderBytes = "\xd1\xeb\xee\xe2\xe0\xf0\xfc.files";  // "Словарь.files"
    WriteBytes(source / "Словарь.files" / "image007.jpg", "JPEG in a Cyrillic folder");
    Open("<img src=\"" + folderBytes + "/image007.jpg\">");
    Save(out / "словарь.htm");
    EXPECT_EQ(ReadBytes(out / "словарь" / "image007.jpg"), "JPEG in a Cyrillic folder");
    EXPECT_NE(
        ReadBytes(out / "словарь.htm").find("src=\"\xf1\xeb\xee\xe2\xe0\xf0\xfc/image007.jpg\""),
        std::string::npos);
}

// The counterpart of the test above: with utf-8 declared, the reference and the new folder name
// stay in UTF-8. Writing windows-1251 bytes here would break the link in the saved page.
TEST_F(SaveTest, AUtf8DocumentReceivesItsFolderNameInUtf8) {
    WriteBytes(source / "Словарь.files" / "image007.jpg", "JPEG in a Cyrillic folder");
    Open("<img src=\"Словарь.files/image007.jpg\">", "utf-8");
    Save(out / "словарь.htm");
    EXPECT_EQ(ReadBytes(out / "словарь" / "image007.jpg"), "JPEG in a Cyrillic folder");
    EXPECT_NE(ReadBytes(out / "словарь.htm").find("src=\"словарь/image007.jpg\""),
              std::string::npos);
}

TEST_F(SaveTest, APictureAlreadyThereIsReplaced) {
    // An older file under the same name must neither stop the copy nor survive it, or the page
    // would show the wrong picture.
    WriteBytes(out / "new" / "image001.gif", "an older picture");
    Open("<img src=\"report_files/image001.gif\">");
    Save(out / "new.htm");
    EXPECT_EQ(ReadBytes(out / "new" / "image001.gif"), "GIF89a one");
}

TEST_F(SaveTest, SavingTwiceReadsThePicturesOfTheDocumentAgain) {
    Open("<img src=\"report_files/image001.gif\">");
    const std::string opened = state.DocumentText;
    Save(out / "first.htm");
    Save(out / "second" / "again.htm");  // no such folder: the save fails and says so
    ASSERT_EQ(window.messages.size(), 1u);
    window.messages.clear();
    fs::create_directories(out / "second");
    // The same path as in the failed save, now with its folder in place, so the failure has left
    // nothing that stands in the way.
    Save(out / "second" / "again.htm");
    EXPECT_TRUE(window.messages.empty());
    // Saving must not write the new references back into memory. If the text now said
    // first/image001.gif, this save would look for a folder named first beside the document and
    // find no picture.
    EXPECT_EQ(state.DocumentText, opened);
    EXPECT_EQ(ReadBytes(out / "first" / "image001.gif"), "GIF89a one");
    EXPECT_EQ(ReadBytes(out / "second" / "again" / "image001.gif"), "GIF89a one");
    EXPECT_NE(ReadBytes(out / "second" / "again.htm").find("src=\"again/image001.gif\""),
              std::string::npos);
    EXPECT_EQ(state.LastSavedPath, out / "second" / "again.htm");
}

// Save before any Open wrote an empty file; before Optimize it would copy the Word original.
TEST_F(SaveTest, SavingWithoutAnOptimizedDocumentWritesNothingAndSaysWhy) {
    const std::vector<std::string> notice = {bench.app.strings.MsgNothingToSave};
    // The command is called directly, not through bench.Save, as no path should be asked for.
    SaveCommand(bench.app);  // before any Open
    EXPECT_EQ(window.messages, notice);
    const fs::path page = source / "report.htm";
    WriteBytes(page, WordDocument("<p>text</p>", "windows-1251"));
    bench.Open(page.string());
    window.messages.clear();
    SaveCommand(bench.app);  // opened, not optimized
    EXPECT_EQ(window.messages, notice);
    EXPECT_EQ(window.dialogsRun.count("save"), 0u) << "no dialog before the notice";
    EXPECT_TRUE(FolderContents(out).empty());
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
}

TEST_F(SaveTest, AFailedSaveIsNamedAndBrowseShowsTheUnsavedResult) {
    Open("<img src=\"report_files/image001.gif\">");
    // Set by hand before the save, so that the check below shows that a failed save does not leave
    // the button disabled.
    window.SetButtonEnabled(WindowButton::Optimize, true);
    // A folder under the chosen name makes writing the page fail.
    fs::create_directory(out / "taken.htm");
    Save(out / "taken.htm");
    ASSERT_EQ(window.messages.size(), 1u);
    // Only the start is compared: the heading, the path and the opening bracket. The reason inside
    // the brackets is left open.
    EXPECT_TRUE(window.messages[0].starts_with(bench.app.strings.MsgCannotWrite + "\r\n" +
                                               (out / "taken.htm").string() + " ("));
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    EXPECT_FALSE(fs::exists(out / "taken")) << "no pictures for a document that was not written";
    // Not the folder where the save failed: the result as a page, beside the original.
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));
    BrowseCommand(bench.app);
    EXPECT_TRUE(window.opened.empty());
    EXPECT_EQ(window.pageViews.size(), 1u);
}

TEST_F(SaveTest, APictureThatCannotBeCopiedIsNamed) {
    Open("<img src=\"report_files/image001.gif\"><img src=\"report_files/image002.gif\">");
    // A folder in the place of the first picture makes that copy fail. The second picture must
    // still be copied, so one failure does not end the loop over the pictures.
    fs::create_directories(out / "new" / "image001.gif");
    Save(out / "new.htm");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].find((out / "new" / "image001.gif").string()), std::string::npos);
    EXPECT_EQ(ReadBytes(out / "new" / "image002.gif"), "GIF89a two");
    EXPECT_TRUE(window.Enabled(WindowButton::Browse)) << "the document itself was written";
}

// A picture left out on purpose (outside the document's folder, no regular file) is told apart
// from one that failed: it has a heading of its own in the notice, and the document is saved.
TEST_F(SaveTest, PicturesSkippedOnPurposeHaveAHeadingOfTheirOwn) {
    WriteBytes(bench.temp / "pics" / "secret.gif", "outside the document's folder");
    // The regular file has to go first, since create_symlink fails if the name is already taken.
    fs::remove(source / "report_files" / "image002.gif");
    // The target is relative to the folder of the link: two steps up from docs/report_files lead
    // to the temporary folder, where pics lies. The name is inside the document's folder but the
    // file is not, so the check has to follow the link.
    fs::create_symlink("../../pics/secret.gif", source / "report_files" / "image002.gif");
    fs::create_directory(source / "report_files" / "folder.gif");
    Open(
        "<img src=\"report_files/image001.gif\"><img src=\"report_files/image002.gif\">"
        "<img src=\"report_files/folder.gif\">");
    // One heading, then one line for each picture in the order of the document, with the reason in
    // brackets.
    const std::string skipped = "Эти рисунки пропущены, документ сохранён без них:\r\n" +
                                (source / "report_files" / "image002.gif").string() +
                                " (он лежит вне папки документа)\r\n" +
                                (source / "report_files" / "folder.gif").string() + " (это папка)";
    Save(out / "new.htm");
    EXPECT_EQ(window.messages, std::vector<std::string>{skipped});
    EXPECT_TRUE(fs::is_regular_file(out / "new.htm"));
    // Just the ordinary picture is copied; neither the link nor the folder leaves an entry behind.
    EXPECT_EQ(FolderContents(out / "new"),
              (std::map<std::string, std::string>{{"image001.gif", "GIF89a one"}}));
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));

    // Beside a picture that failed, under the heading of the files not written.
    window.messages.clear();
    fs::remove_all(out);
    // Now the target of the good picture is blocked by a folder, so one save has a failed picture
    // and the two skipped ones.
    fs::create_directories(out / "new" / "image001.gif");
    Save(out / "new.htm");
    // Both kinds share one message: the failed file comes first, then an empty line, then the same
    // skipped section as before.
    EXPECT_EQ(window.messages, std::vector<std::string>{"Не удалось записать файл:\r\n" +
                                                        (out / "new" / "image001.gif").string() +
                                                        " (это папка)\r\n\r\n" + skipped});
}

TEST_F(SaveTest, CancellingTheDialogDoesNothing) {
    Open("<p>text</p>");
    // No path stands for a cancelled dialog. LastSavedPath must stay empty, or Browse would take a
    // file for saved that was never written.
    bench.Save(std::nullopt);
    EXPECT_TRUE(FolderContents(out).empty());
    EXPECT_TRUE(state.LastSavedPath.empty());
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
}

TEST_F(SaveTest, BrowseOpensTheSavedFile) {
    Open("<p>text</p>");
    Save(out / "shown.htm");
    BrowseCommand(bench.app);
    EXPECT_EQ(window.opened, std::vector<std::string>{(out / "shown.htm").string()});
    EXPECT_TRUE(window.Enabled(WindowButton::Browse));
}

TEST_F(SaveTest, BrowseDisablesItselfWhenThereIsNothingToOpen) {
    Open("<p>text</p>");
    Save(out / "gone.htm");
    // The path is still remembered as the last saved one, so Browse has to look whether the file
    // exists before it opens it.
    fs::remove(out / "gone.htm");
    BrowseCommand(bench.app);
    EXPECT_TRUE(window.opened.empty());
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));

    // A new save brings an existing file, so the cause tested next is the batch flag and not a
    // missing page.
    Save(out / "batch.htm");
    state.SingleDocument = false;  // as after a batch Open
    BrowseCommand(bench.app);
    EXPECT_TRUE(window.opened.empty());
    EXPECT_FALSE(window.Enabled(WindowButton::Browse));
}

}  // namespace
}  // namespace sapwick::testing
