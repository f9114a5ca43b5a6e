// A stored page and its pictures: the pictures take their names first and the page last, so that
// a page under its name always has all of them, whenever the program is killed; a page that then
// cannot take its name takes back the pictures it made, whether the files take their names at
// once or a write batch names them. Every call of this test program that gives a file its name (a
// rename, or a link of a file that had none) passes through the ones below, which keep their
// order and can make one of them fail; its syncs are counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>

#include "sapwick/files/write_batch.h"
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

std::atomic<int> syncs{0};  // the waits for the disk asked for: file, folder or file system

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    ++syncs;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    ++syncs;
    return real(fd);
}

extern "C" int syncfs(int fd) {
    static const auto real = Real<int (*)(int)>("syncfs");
    ++syncs;
    return real(fd);
}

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
    // The document stored in out, its files named at once or, with batch, by the batch.
    DocumentOutcome StoreInOtherFolder(WriteBatch* batch = nullptr,
                                       const std::string& name = "report.htm") {
        DocumentSettings settings;
        settings.storage = ResultStorage::Batch;
        settings.batchMode = BatchMode::OtherFolder;
        settings.outputFolder = out;
        settings.writeBatch = batch;
        DocumentHooks hooks;
        DocumentOutcome outcome =
            ProcessDocument(DocumentSource::File(docs, name), settings, hooks);
        if (batch) batch->Flush();
        SettleOutcome(outcome);
        return outcome;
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

    fs::remove_all(out / "report");
    renames.clear();
    WriteBatch batch;
    ASSERT_EQ(StoreInOtherFolder(&batch).status, DocumentStatus::Stored);
    EXPECT_EQ(Taken(), expected) << "in a write batch";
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
    WriteBatch batch;
    for (WriteBatch* named : {static_cast<WriteBatch*>(nullptr), &batch}) {
        SCOPED_TRACE(named ? "in a write batch" : "named at once");
        const DocumentOutcome outcome = StoreInOtherFolder(named);
        EXPECT_EQ(outcome.status, DocumentStatus::NotWritten);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->path, out / "report.htm");
        EXPECT_EQ(ErrorText(outcome.error), "Input/output error");
        EXPECT_TRUE(FolderContents(out).empty());
    }
}

// What was there before is not the failed page's to take back: a folder of that name with other
// files in it stays, and so does a picture it replaced (its old bytes are gone by then).
TEST_F(StoreOrderTest, TakingBackLeavesWhatWasThereBefore) {
    WriteBytes(out / "report" / "old.gif", "an older picture");
    WriteBytes(out / "report" / "image002.gif", "an older image002");
    failingRename = (out / "report.htm").string();
    WriteBatch batch;
    for (WriteBatch* named : {static_cast<WriteBatch*>(nullptr), &batch}) {
        SCOPED_TRACE(named ? "in a write batch" : "named at once");
        WriteBytes(out / "report" / "image002.gif", "an older image002");
        EXPECT_EQ(StoreInOtherFolder(named).status, DocumentStatus::NotWritten);
        EXPECT_EQ(FolderContents(out), (std::map<std::string, std::string>{
                                           {"report", "<folder>"},
                                           {"report/image002.gif", "GIF89a image002.gif"},
                                           {"report/old.gif", "an older picture"}}));
    }
}

// Named one by one, each file costs two waits for the disk (its data, then its folder): most of a
// batch's time on a real disk. A write batch waits once for the data of all its files, once for
// the folders of their pictures and once for the folder of their pages, and keeps the order.
TEST_F(StoreOrderTest, AWriteBatchWaitsForTheDiskAFewTimesForAllItsFiles) {
    struct statfs system {};
    ASSERT_EQ(::statfs(out.c_str(), &system), 0);
    if (system.f_type == TMPFS_MAGIC) GTEST_SKIP() << "files in memory take their names at once";
    constexpr int kDocuments = 40;
    for (int i = 0; i < kDocuments; ++i)
        fs::copy_file(docs / "report.htm", docs / ("doc" + std::to_string(i) + ".htm"));
    syncs = 0;
    ASSERT_EQ(StoreInOtherFolder(nullptr, "doc0.htm").status, DocumentStatus::Stored);
    EXPECT_EQ(syncs, 14) << "7 files named one by one";

    fs::remove_all(out);
    fs::create_directory(out);
    renames.clear();
    syncs = 0;
    {
        WriteBatch batch(0, std::chrono::minutes(1));
        DocumentSettings settings;
        settings.storage = ResultStorage::Batch;
        settings.batchMode = BatchMode::OtherFolder;
        settings.outputFolder = out;
        settings.writeBatch = &batch;
        DocumentHooks hooks;
        std::vector<DocumentOutcome> outcomes;
        for (int i = 0; i < kDocuments; ++i) {
            outcomes.push_back(ProcessDocument(
                DocumentSource::File(docs, "doc" + std::to_string(i) + ".htm"), settings, hooks));
        }
        EXPECT_EQ(renames, std::vector<std::string>{}) << "nothing named before the batch is";
        batch.Flush();
        for (DocumentOutcome& outcome : outcomes) {
            SettleOutcome(outcome);
            EXPECT_EQ(outcome.status, DocumentStatus::Stored);
        }
    }
    EXPECT_EQ(syncs, 3) << kDocuments * 7 << " files named by one batch";
    for (int i = 0; i < kDocuments; ++i) {
        const std::string name = "doc" + std::to_string(i);
        const std::vector<std::string> taken = Taken();
        const auto page = std::find(taken.begin(), taken.end(), name + ".htm");
        ASSERT_NE(page, taken.end()) << name;
        for (const std::string& picture : Pictures(name)) {
            EXPECT_LT(std::find(taken.begin(), taken.end(), picture), page) << picture;
            EXPECT_EQ(ReadBytes(out / picture), "GIF89a " + fs::path(picture).filename().string());
        }
    }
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
