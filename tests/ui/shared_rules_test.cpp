// The window follows the rules every front end's saves and batches follow: faults found by using
// it as a new user would, each kept as a case.
#include <QPushButton>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

class SharedRulesTest : public WindowTest {
  protected:
    // A copy of the sample in Documents under name, its pictures in sample_files beside it.
    fs::path Page(const std::string& name) const {
        fs::copy(Sample(), Documents() / name);
        return Documents() / name;
    }
    void Save(const fs::path& path) {
        desktop.saveAnswers.push_back(Qt(path));
        ClickItem(menu_item::kSave);
    }
    // Everything below folder, by path.
    static std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Open and Optimize, then Open a file that is refused: Save wrote the refused file's bytes (or
// nothing, after a FIFO) and said "Сохранено в …", since the refusal left the old result's flag.
TEST_F(SharedRulesTest, SaveAfterARefusedOpenHasNothingToWrite) {
    OpenFiles({Sample()});
    ClickOptimize();
    const fs::path notes = Documents() / "notes.htm";
    WriteBytes(notes, "just some notes, not a page");
    OpenFiles({notes});
    ASSERT_EQ(desktop.notices.size(), 1);
    EXPECT_TRUE(desktop.notices.back().startsWith("Этот файл не является файлом HTML"));
    EXPECT_FALSE(Controls().optimize->isEnabled());

    ClickItem(menu_item::kSave);  // no save dialog runs: it would fail the test without an answer
    ASSERT_EQ(desktop.notices.size(), 2);
    EXPECT_EQ(desktop.notices.back(),
              "Нет оптимизированного документа!\r\nОткройте документ и нажмите «Оптимизировать».");
    EXPECT_EQ(TextOf(Controls().statePanel).find("Сохранено"), std::string::npos);
}

// The same after a file that cannot be read at all.
TEST_F(SharedRulesTest, SaveAfterAnUnreadableOpenHasNothingToWrite) {
    OpenFiles({Sample()});
    ClickOptimize();
    OpenFiles({Documents() / "gone.htm"});
    ClickItem(menu_item::kSave);
    ASSERT_EQ(desktop.notices.size(), 2);
    EXPECT_TRUE(desktop.notices.back().startsWith("Нет оптимизированного документа!"));
}

// A batch over the program's own results optimized them again, dropping their style sheet; in
// prefix mode the result of opt-x.htm became opt-opt-x.htm, and x.htm's result replaced the
// opt-x.htm that was listed beside it.
TEST_F(SharedRulesTest, APrefixBatchOverResultsMakesNoOptOptFiles) {
    const fs::path page = Page("report.htm");
    ClickItem(menu_item::kPrefixOpt);
    OpenFiles({page, Page("other.htm")});
    ClickOptimize();
    const std::string result = ReadBytes(Documents() / "opt-report.htm");
    ASSERT_TRUE(result.starts_with("<!DOCTYPE HTML PUBLIC"));

    OpenFiles({page, Documents() / "opt-report.htm"});
    KeepBatchResults();
    ClickOptimize();
    EXPECT_FALSE(fs::exists(Documents() / "opt-opt-report.htm"));
    EXPECT_EQ(ReadBytes(Documents() / "opt-report.htm"), result);
    EXPECT_EQ(
        batchRows,
        (QStringList{"report.htm | его результат заменил бы другой документ пакета: opt-report.htm",
                     "opt-report.htm | уже оптимизирован этой программой"}));
    EXPECT_EQ(batchSummary, "Сохранено: 0 из 2.");
}

// index.htm and index.html of one folder both put their pictures into OUT/index, one over the
// other, with no notice; the command line refuses the pair.
TEST_F(SharedRulesTest, TwoPagesThatWouldShareAPictureFolderAreRefusedBeforeAnythingIsWritten) {
    const fs::path out = Documents() / "out";
    fs::create_directories(out);
    desktop.folderAnswers.push_back(Qt(out));
    ClickItem(menu_item::kOtherFolder);
    OpenFiles({Page("index.htm"), Page("index.html"), Page("other.htm")});
    KeepBatchResults();
    ClickOptimize();
    const QString folder = Qt(out / "index");
    EXPECT_EQ(batchRows,
              (QStringList{"index.htm | его рисунки легли бы в ту же папку, что и рисунки "
                           "документа index.html: " +
                               folder,
                           "index.html | его рисунки легли бы в ту же папку, что и рисунки "
                           "документа index.htm: " +
                               folder,
                           "other.htm | " + Qt(out / "other.htm")}));
    EXPECT_EQ(Listing(out), (std::vector<std::string>{"other", "other.htm", "other/image001.gif",
                                                      "other/image002.png"}));
}

// Saved as penza.v1.htm and penza.v2.htm in one folder, two pages both used the picture folder
// penza/, named up to the first ".": penza.v1.htm then showed the other page's pictures.
TEST_F(SharedRulesTest, PenzaV1AndPenzaV2KeepTheirOwnPictures) {
    const fs::path other = Documents() / "other";
    fs::create_directories(other / "sample_files");
    fs::copy(Sample(), other / "sample.htm");
    for (const char* picture : {"image001.gif", "image002.png"})
        WriteBytes(other / "sample_files" / picture, std::string("the other page's ") + picture);
    const fs::path out = Documents() / "out";
    fs::create_directories(out);
    OpenFiles({Sample()});
    ClickOptimize();
    Save(out / "penza.v1.htm");
    OpenFiles({other / "sample.htm"});
    ClickOptimize();
    Save(out / "penza.v2.htm");

    for (const char* picture : {"image001.gif", "image002.png"}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(ReadBytes(out / "penza.v1" / picture),
                  ReadBytes(Documents() / "sample_files" / picture));
        EXPECT_EQ(ReadBytes(out / "penza.v2" / picture),
                  std::string("the other page's ") + picture);
    }
    EXPECT_NE(ReadBytes(out / "penza.v1.htm").find("\"penza.v1/image001.gif\""), std::string::npos);
    EXPECT_NE(ReadBytes(out / "penza.v2.htm").find("\"penza.v2/image001.gif\""), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "penza"));
}

}  // namespace
}  // namespace sapwick::testing
