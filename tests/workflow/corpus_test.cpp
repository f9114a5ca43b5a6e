// The Word corpus through the two roads: each document with a picture folder is opened,
// optimized and saved with its pictures; three of them go through a batch into another folder.
#include <gtest/gtest.h>

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/verify/document_words.h"
#include "sapwick/workflow/menu_items.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Runs real Word documents through Open, Optimize and Save or a batch, then compares what reached
// the disk. The manifest picks the documents, and a snapshot of the source folder taken before
// each run is compared with one taken after it. The picture references of the written page are
// then read back and matched to files in the output folder. Both tests count the pictures found
// and demand a minimum, so that a run in which each reference was skipped cannot pass. Without the
// corpus they are skipped.
struct CorpusDocument {
    std::string id;
    fs::path path;
};

// The documents that the manifest lists with a picture folder beside them.
std::vector<CorpusDocument> DocumentsWithPictures(const fs::path& corpus) {
    std::vector<CorpusDocument> documents;
    for (const std::vector<std::string>& fields : CorpusManifestRows(corpus)) {
        // The size check comes first because a short row has no ninth field to read. Field 0 is
        // the id and field 1 the path below the corpus.
        if (fields.size() > 8 && fields[8] == "yes")
            documents.push_back({fields[0], corpus / fields[1]});
    }
    return documents;
}

// Every file below folder with its size and time: what a test must leave as it was.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Stamps(
    const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> stamps;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders get no entry of their own, so a new empty folder goes unnoticed, while an added,
        // removed, resized or rewritten file changes the map.
        if (entry.is_regular_file()) {
            stamps[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return stamps;
}

// True for a reference that is expected to stay as written: one with "..", a colon, a leading
// separator, or a second separator after the first '/'. In "a/b/c.gif" the first slash is at 1 and
// the search from 2 finds another, so it is true; "a/b.gif" gives false.
bool LeavesDocumentFolder(const std::string& value) {
    const std::size_t slash = value.find('/');
    return value.find("..") != std::string::npos || value.find(':') != std::string::npos ||
           value.starts_with('/') || value.starts_with('\\') ||
           (slash != std::string::npos &&
            value.find_first_of("/\\", slash + 1) != std::string::npos);
}

// Checks each reference of the saved text against the one it came from: pointed into
// pictureFolder (named stem in the document) with the picture copied there, or kept.
void ExpectPicturesTravelled(const std::string& before, const std::string& saved,
                             const fs::path& sourceFolder, const fs::path& pictureFolder,
                             const std::string& writtenStem, int& copied) {
    const std::string charset = DocumentCharset(before);
    const std::vector<std::string> from = verify::PictureSources(verify::BodyOf(before));
    const std::vector<std::string> to = verify::PictureSources(verify::BodyOf(saved));
    // Must stop here on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(from.size(), to.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        SCOPED_TRACE(from[i]);
        // Word 2000 writes "./report_files/image001.gif" for "report_files/image001.gif".
        const std::string value = from[i].starts_with("./") ? from[i].substr(2) : from[i];
        // Needs the value without "./": with it, "./report_files/image001.gif" would show two
        // slashes and count as leaving the folder.
        if (LeavesDocumentFolder(value)) {
            EXPECT_EQ(to[i], from[i]);
            continue;
        }
        const std::size_t slash = value.find('/');
        // "report_files/image001.gif" gives "image001.gif", and a bare "image001.gif" stays whole.
        // Both are expected in the one picture folder of the saved document.
        const std::string name = slash == std::string::npos ? value : value.substr(slash + 1);
        EXPECT_EQ(to[i], writtenStem + "/" + name);
        // The reference is in the document's charset, so it has to be converted before it can name
        // a file on disk.
        const std::optional<std::string> native = DocumentToNative(value, charset);
        ASSERT_TRUE(native.has_value());
        const fs::path picture = sourceFolder / *native;
        if (!fs::is_regular_file(picture)) continue;  // the document names a picture it lacks
        const fs::path copy = pictureFolder / picture.filename();
        EXPECT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(fs::file_size(copy), fs::file_size(picture));
        // Counts references, not files: a picture shown twice adds two.
        ++copied;
    }
}

TEST(CorpusWorkflowTest, EachDocumentIsSavedWithItsPictures) {
    const std::optional<fs::path> corpus = CorpusFolder();
    if (!corpus) GTEST_SKIP() << "the Word corpus is not there";
    const std::vector<CorpusDocument> documents = DocumentsWithPictures(*corpus);
    ASSERT_FALSE(documents.empty());
    int copied = 0;
    for (const CorpusDocument& document : documents) {
        SCOPED_TRACE(document.path.string());
        const auto stampsBefore = Stamps(document.path.parent_path());
        // A new bench for each document keeps the window and state of one from reaching the next.
        Workbench bench;
        bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
        bench.Open(document.path.string());
        OptimizeCommand(bench.app);
        // Taken after optimizing and before saving, so that the comparison shows only what Save
        // did to the references.
        const std::string optimized = bench.app.state.DocumentText;
        const fs::path saved = bench.temp / "out" / ("saved " + document.id + ".htm");
        fs::create_directories(saved.parent_path());
        // Notices from Open and Optimize are dropped; only Save has to be silent.
        bench.window.messages.clear();
        bench.Save(saved.string());
        EXPECT_TRUE(bench.window.messages.empty());
        EXPECT_TRUE(bench.window.Enabled(WindowButton::Browse));
        ExpectPicturesTravelled(optimized, ReadBytes(saved), document.path.parent_path(),
                                bench.temp / "out" / ("saved " + document.id),
                                "saved " + document.id, copied);
        EXPECT_EQ(Stamps(document.path.parent_path()), stampsBefore);
    }
    EXPECT_GT(copied, 100) << "the corpus documents have many pictures";
}

TEST(CorpusWorkflowTest, ABatchIntoAnotherFolderTakesThePicturesAlong) {
    const std::optional<fs::path> corpus = CorpusFolder();
    if (!corpus) GTEST_SKIP() << "the Word corpus is not there";
    // Three documents, one with a Cyrillic name and picture folder, side by side in one folder.
    const char* ids[] = {"d005", "d017", "d012"};
    Workbench bench;
    bench.Check(menu_item::kClean, menu_item::kOtherFolder);
    const fs::path source = bench.temp / "docs";
    const fs::path out = bench.temp / "out";
    fs::create_directories(out);
    bench.app.state.BatchOutputFolder = out;
    // A multiple selection is the folder followed by each name, all separated by "\r".
    std::string chosen = source.string();
    std::vector<std::string> names;
    for (const char* id : ids) {
        // The contents of each corpus folder are merged into one. No overwrite option is given, so
        // two documents sharing a file name would make the copy throw.
        fs::copy(*corpus / id, source, fs::copy_options::recursive);
        // Not recursive: the pictures in the subfolders are copied but not chosen as documents.
        for (const auto& entry : fs::directory_iterator(*corpus / id)) {
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        }
    }
    for (const std::string& name : names)
        chosen += "\r" + name;
    const auto sourceBefore = FolderContents(source);
    bench.Open(chosen);
    OptimizeCommand(bench.app);
    EXPECT_TRUE(bench.window.messages.empty());
    EXPECT_EQ(bench.window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 3");
    EXPECT_EQ(FolderContents(source), sourceBefore);

    int copied = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Cuts at the first dot, so a document added here should have no other dot in its name, or
        // the folder expected below would be wrong.
        const std::string stem = name.substr(0, name.find('.'));
        const std::string result = ReadBytes(out / name);
        const std::string charset = DocumentCharset(result);
        for (const std::string& value : verify::PictureSources(verify::BodyOf(result))) {
            if (LeavesDocumentFolder(value)) continue;
            const std::optional<std::string> native = DocumentToNative(value, charset);
            ASSERT_TRUE(native.has_value());
            EXPECT_TRUE(native->starts_with(stem + "/")) << *native;
            // A missing picture is no failure, as a document may name one it lacks; it just does
            // not count.
            if (fs::is_regular_file(out / *native)) ++copied;
        }
    }
    EXPECT_GT(copied, 5);
    EXPECT_TRUE(fs::is_directory(out / "Словарь"));
}

}  // namespace
}  // namespace sapwick::testing
