// Writing a file whole or not at all: through a temporary file in the target's folder, with the
// replaced file's permissions, through symbolic links, for names as long as the system allows.
#include "sapwick/files/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child_process.h"
#include "sapwick/files/text_file.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(SafeWriteTest, ANewFileGetsThePermissionsOfAFileThisProgramMakes) {
    TempFolder temp;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(ErrorText(WriteFileAtomically(temp / "new.htm", "bytes")), "");
    EXPECT_EQ(StatusOf(temp / "new.htm").st_mode & 07777, 0666u & ~mask);
    EXPECT_EQ(ReadBytes(temp / "new.htm"), "bytes");
}

TEST(SafeWriteTest, AReplacedFileKeepsItsOwner) {
    if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
    TempFolder temp;
    const fs::path file = temp / "doc.htm";
    WriteBytes(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(ErrorText(WriteFileAtomically(file, "new")), "");
    EXPECT_EQ(StatusOf(file).st_uid, 65534u);
    EXPECT_EQ(StatusOf(file).st_gid, 65534u);
}

// The temporary name has a fixed length of its own: a target whose name has the most bytes a
// file system allows can still be made and replaced.
TEST(SafeWriteTest, NamesAsLongAsTheSystemAllowsAreWrittenAndReplaced) {
    TempFolder temp;
    for (const std::size_t length : {234u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path file = temp / (std::string(length - 4, 'n') + ".htm");
        EXPECT_EQ(ErrorText(WriteFileAtomically(file, "first")), "");
        EXPECT_EQ(ErrorText(WriteFileAtomically(file, "second")), "");
        EXPECT_EQ(ReadBytes(file), "second");
    }
    EXPECT_EQ(FolderContents(temp.Path()).size(), 3u) << "no temporary file is left behind";
}

// A symbolic link stays a link: the file at its end is replaced, in that file's own folder.
TEST(SafeWriteTest, ASymbolicLinkIsFollowedAndStaysALink) {
    const struct {
        const char* what;
        const char* link;      // relative to the temporary folder
        const char* pointsTo;  // as the link holds it
        const char* file;      // the file that gets the bytes
    } cases[] = {
        {"a link beside its document", "link.htm", "docs/doc.htm", "docs/doc.htm"},
        {"a link in another folder", "other/link.htm", "../docs/doc.htm", "docs/doc.htm"},
        {"a link to a link", "chain.htm", "other/link.htm", "docs/doc.htm"},
        {"a link to a file not there yet", "new-link.htm", "docs/new.htm", "docs/new.htm"},
    };
    TempFolder temp;
    WriteBytes(temp / "docs" / "doc.htm", "old document");
    fs::create_directory(temp / "other");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.pointsTo, temp / c.link);
        ASSERT_EQ(ErrorText(SaveTextFile(temp / c.link, c.what)), "");
        EXPECT_TRUE(fs::is_symlink(temp / c.link));
        EXPECT_EQ(fs::read_symlink(temp / c.link), c.pointsTo);
        EXPECT_EQ(ReadBytes(temp / c.file), std::string(c.what) + "\r\n");
    }
    EXPECT_EQ(FolderContents(temp / "docs").size(), 2u) << "no temporary file is left behind";
}

TEST(SafeWriteTest, ALoopOfLinksIsAFailure) {
    TempFolder temp;
    fs::create_symlink("b", temp / "a");
    fs::create_symlink("a", temp / "b");
    const std::optional<FileError> error = WriteFileAtomically(temp / "a", "bytes");
    EXPECT_EQ(ErrorText(error), "Too many levels of symbolic links");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, temp / "a") << "the name as it was given, not a link's target";
    EXPECT_EQ(error->errorNumber, ELOOP);
    EXPECT_TRUE(fs::is_symlink(temp / "a"));
}

// A writer that was never committed (an error on the way, an exception) leaves nothing behind.
TEST(SafeWriteTest, AnUncommittedWriteLeavesNoTrace) {
    TempFolder temp;
    WriteBytes(temp / "doc.htm", "old");
    {
        FileWriter writer;
        ASSERT_EQ(ErrorText(writer.Open(temp / "doc.htm")), "");
        writer.Write("half of the new");
        ASSERT_EQ(FolderContents(temp.Path()).size(), 2u) << "the temporary file is there";
    }
    EXPECT_EQ(FolderContents(temp.Path()),
              (std::map<std::string, std::string>{{"doc.htm", "old"}}));
}

TEST(SafeWriteTest, TemporaryFilesAreHiddenAndNamedAfterTheProgram) {
    TempFolder temp;
    FileWriter writer;
    ASSERT_EQ(ErrorText(writer.Open(temp / "doc.htm")), "");
    const auto contents = FolderContents(temp.Path());
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_TRUE(contents.begin()->first.starts_with(".sapwick-")) << contents.begin()->first;
    EXPECT_EQ(contents.begin()->first.size(), 15u);
}

}  // namespace
}  // namespace sapwick::testing
