// A stored page and its pictures: the pictures take their names first and the page last, so that
// a page under its name always has all of them, whenever the program is killed; a page that then
// cannot take its name takes back the pictures it made. Every call of this test program that gives
// a file its name (a rename, or a link of a file that had none) passes through the ones below,
// which keep their order and can make one of them fail.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>

#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/pipeline/save_with_images.h"
#include "test_files.h"

namespace {

std::mutex renamesMutex;
std::vector<std::string> renames;  // the names files took, in order
std::string failingRename;         // a rename onto this name fails with EIO

// The path of name in the folder that the descriptor at holds.
std::string PathAt(int at, const char* name) {
    if (name[0] == '/' || at == AT_FDCWD) return name;
    char folder[PATH_MAX];
    const std::string held = "/proc/self/fd/" + std::to_string(at);
    const ssize_t length = ::readlink(held.c_str(), folder, sizeof folder);
    return std::string(folder, length > 0 ? static_cast<std::size_t>(length) : 0) + "/" + name;
}

// Notes the name a file takes; false when that is to fail. The hidden name that a file takes on
// its way to a name in place of another is no name of its own.
bool Taking(const std::string& to) {
    const std::lock_guard<std::mutex> lock(renamesMutex);
    if (to.substr(to.rfind('/') + 1).starts_with(".sapwick-")) return true;
    renames.push_back(to);
    if (failingRename != to) return true;
    errno = EIO;
    return false;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return Taking(to) ? real(from, to) : -1;
}

extern "C" int renameat(int fromAt, const char* from, int toAt, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return Taking(PathAt(toAt, to)) ? real(fromAt, from, toAt, to) : -1;
}

extern "C" int renameat2(int fromAt, const char* from, int toAt, const char* to,
                         unsigned int flags) {
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return Taking(PathAt(toAt, to)) ? real(fromAt, from, toAt, to, flags) : -1;
}

extern "C" int linkat(int fromAt, const char* from, int toAt, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return Taking(PathAt(toAt, to)) ? real(fromAt, from, toAt, to, flags) : -1;
}

namespace sapwick::testing {
namespace {

class StoreOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string body;
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "image00" + std::to_string(i) + ".gif";
            WriteBytes(docs / "report_files" / name, "GIF89a " + name);
            body += "<p class=MsoNormal><img src=\"report_files/" + name + "\"></p>\r\n";
        }
        page = WordDocument(body);
        WriteBytes(docs / "report.htm", page);
        fs::create_directories(out);
        renames.clear();
        failingRename.clear();
    }
    void TearDown() override { failingRename.clear(); }

    // The names taken below out, relative to it, in order.
    std::vector<std::string> Taken() const {
        std::vector<std::string> taken;
        for (const std::string& name : renames) {
            const fs::path relative = fs::path(name).lexically_relative(out);
            if (!relative.empty() && *relative.begin() != "..") taken.push_back(relative.string());
        }
        return taken;
    }
    static std::vector<std::string> Pictures(const std::string& folder) {
        std::vector<std::string> names;
        for (int i = 1; i <= 6; ++i)
            names.push_back(folder + "/image00" + std::to_string(i) + ".gif");
        return names;
    }
    DocumentOutcome StoreInOtherFolder() {
        DocumentSettings settings;
        settings.storage = ResultStorage::Batch;
        settings.batchMode = BatchMode::OtherFolder;
        settings.outputFolder = out;
        DocumentHooks hooks;
        return ProcessDocument(DocumentSource::File(docs, "report.htm"), settings, hooks);
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
    const fs::path out = temp / "out";
    std::string page;
};

// The page was renamed into place before its pictures were copied: a kill in between left a
// finished-looking page with some or none of its pictures.
TEST_F(StoreOrderTest, ThePageTakesItsNameAfterAllItsPictures) {
    const SaveResult saved = SaveDocumentWithPictures(page, out / "saved.htm", docs);
    ASSERT_TRUE(saved.documentWritten);
    std::vector<std::string> expected = Pictures("saved");
    expected.push_back("saved.htm");
    EXPECT_EQ(Taken(), expected);

    renames.clear();
    ASSERT_EQ(StoreInOtherFolder().status, DocumentStatus::Stored);
    expected = Pictures("report");
    expected.push_back("report.htm");
    EXPECT_EQ(Taken(), expected);
}

TEST_F(StoreOrderTest, APageThatCannotTakeItsNameTakesBackThePicturesItMade) {
    failingRename = (out / "saved.htm").string();
    const SaveResult saved = SaveDocumentWithPictures(page, out / "saved.htm", docs);
    EXPECT_FALSE(saved.documentWritten);
    ASSERT_EQ(saved.problems.size(), 1u);
    EXPECT_EQ(saved.problems[0].path, out / "saved.htm");
    EXPECT_EQ(FileErrorText(saved.problems[0]), "Input/output error");
    EXPECT_TRUE(FolderContents(out).empty()) << "no picture, no folder, no temporary";

    failingRename = (out / "report.htm").string();
    const DocumentOutcome outcome = StoreInOtherFolder();
    EXPECT_EQ(outcome.status, DocumentStatus::NotWritten);
    EXPECT_EQ(ErrorText(outcome.error), "Input/output error");
    EXPECT_TRUE(FolderContents(out).empty());
}

// What was there before is not the failed page's to take back: a folder of that name with other
// files in it stays, and so does a picture it replaced (its old bytes are gone by then).
TEST_F(StoreOrderTest, TakingBackLeavesWhatWasThereBefore) {
    WriteBytes(out / "report" / "old.gif", "an older picture");
    WriteBytes(out / "report" / "image002.gif", "an older image002");
    failingRename = (out / "report.htm").string();
    EXPECT_EQ(StoreInOtherFolder().status, DocumentStatus::NotWritten);
    EXPECT_EQ(FolderContents(out),
              (std::map<std::string, std::string>{{"report", "<folder>"},
                                                  {"report/image002.gif", "GIF89a image002.gif"},
                                                  {"report/old.gif", "an older picture"}}));
}

// A page that fails as it is written is found out before any picture is copied.
TEST_F(StoreOrderTest, APageThatCannotBeOpenedCopiesNoPictures) {
    fs::create_directory(out / "saved.htm");
    const SaveResult saved = SaveDocumentWithPictures(page, out / "saved.htm", docs);
    EXPECT_FALSE(saved.documentWritten);
    EXPECT_EQ(Taken(), std::vector<std::string>{});
    EXPECT_EQ(FolderContents(out), (std::map<std::string, std::string>{{"saved.htm", "<folder>"}}));
}

}  // namespace
}  // namespace sapwick::testing
