// Writing a file whole or not at all: through a temporary file in the target's folder (unnamed
// until complete, or hidden and named after its run), with the replaced file's permissions,
// through symbolic links, for names as long as the system allows; what killed runs left behind
// is removed.
#include "sapwick/files/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "child_process.h"
#include "sapwick/files/text_file.h"
#include "sapwick/files/write_batch.h"
#include "temporary_file.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// The start time of a process as /proc gives it (the 22nd field of its stat), as text.
std::string StartTimeOf(const std::string& process) {
    std::ifstream stat("/proc/" + process + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        fields >> field;
    return field;
}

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
// While it writes, its file has no name at all: a run killed then leaves nothing either.
TEST(SafeWriteTest, AFileBeingWrittenHasNoNameUntilItIsComplete) {
    TempFolder temp;
    WriteBytes(temp / "doc.htm", "old");
    const std::map<std::string, std::string> old = {{"doc.htm", "old"}};
    {
        FileWriter writer;
        ASSERT_EQ(ErrorText(writer.Open(temp / "doc.htm")), "");
        writer.Write("half of the new");
        EXPECT_EQ(FolderContents(temp.Path()), old) << "the temporary file has no name";
    }
    EXPECT_EQ(FolderContents(temp.Path()), old);
    FileWriter writer;
    ASSERT_EQ(ErrorText(writer.Open(temp / "new.htm")), "");
    writer.Write("new");
    EXPECT_EQ(FolderContents(temp.Path()), old);
    ASSERT_EQ(ErrorText(writer.Commit()), "");
    EXPECT_EQ(FolderContents(temp.Path()),
              (std::map<std::string, std::string>{{"doc.htm", "old"}, {"new.htm", "new"}}));
}

// Where the file system has no unnamed files, a temporary has a hidden name that says which run
// wrote it: the process and its start time, which a later run checks before it removes one.
TEST(SafeWriteTest, ANamedTemporaryIsHiddenAndNamesItsRun) {
    TempFolder temp;
    WriteBytes(temp / "old.htm", "old");
    const FileDescriptor folder(::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY));
    const std::regex expected("\\.sapwick-" + std::to_string(::getpid()) + "-" +
                              StartTimeOf("self") + "-[a-z0-9]{6}");
    for (const char* target : {"new.htm", "old.htm"}) {
        SCOPED_TRACE(target);
        int errorNumber = 0;
        std::optional<TemporaryFile> temporary =
            TemporaryFile::Create(folder.Get(), TemporaryFile::Kind::Named, errorNumber);
        ASSERT_TRUE(temporary) << std::strerror(errorNumber);
        EXPECT_TRUE(std::regex_match(temporary->Name(), expected)) << temporary->Name();
        EXPECT_TRUE(fs::exists(temp / temporary->Name()));
        ASSERT_EQ(::write(temporary->Get(), "whole", 5), 5);
        ASSERT_TRUE(temporary->Close());
        const bool replacing = std::string(target) == "old.htm";
        bool madeNew = true;
        EXPECT_EQ(temporary->GiveName(target, replacing, madeNew), 0);
        EXPECT_EQ(madeNew, !replacing);
        EXPECT_EQ(ReadBytes(temp / target), "whole");
    }
    EXPECT_EQ(FolderContents(temp.Path()).size(), 2u) << "no temporary file is left behind";
}

// A later run of many documents removes what a killed run left in a folder it writes, and nothing
// else: only names of the form this program gives, of regular files of this user, whose run is
// gone and whose lock nobody holds (a run in another process namespace holds it while it lives).
TEST(SafeWriteTest, TemporariesOfRunsThatAreGoneAreRemoved) {
    TempFolder temp;
    // A run that is gone: a child that has ended, with the start time /proc gave it.
    std::string goneProcess;
    std::string goneStart;
    {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[1]);
            char wait;
            ::_exit(::read(ends[0], &wait, 1) < 0 ? 1 : 0);
        }
        goneStart = StartTimeOf(std::to_string(child));
        ::close(ends[1]);
        ::waitpid(child, nullptr, 0);
        ::close(ends[0]);
        goneProcess = std::to_string(child);
    }
    const std::string gone = TemporaryName(std::stol(goneProcess), std::stoull(goneStart), "");
    const std::string alive = TemporaryName(::getpid(), std::stoull(StartTimeOf("self")), "");
    WriteBytes(temp / (gone + "abc123"), "left by a killed run");
    WriteBytes(temp / (gone + "locked"), "held by a run in another process namespace");
    WriteBytes(temp / (alive + "inuse1"), "written by this run");
    WriteBytes(temp / ".sapwick-a1b2c3", "an older form: its run cannot be told");
    WriteBytes(temp / (gone + "abc12"), "not quite the form");
    WriteBytes(temp / (gone + "abc123.htm"), "not quite the form either");
    WriteBytes(temp / "doc.htm", "a document");
    fs::create_directory(temp / (gone + "folder"));
    fs::create_symlink("doc.htm", temp / (gone + "link00"));
    const bool otherUser = RunningAsRoot();
    if (otherUser) {
        WriteBytes(temp / (gone + "nobody"), "another user's");
        ASSERT_EQ(::chown((temp / (gone + "nobody")).c_str(), 65534, 65534), 0);
    }
    const FileDescriptor held(::open((temp / (gone + "locked")).c_str(), O_RDONLY));
    ASSERT_EQ(::flock(held.Get(), LOCK_SH), 0);
    std::map<std::string, std::string> expected = FolderContents(temp.Path());
    expected.erase(gone + "abc123");
    expected["new.htm"] = "new";
    ASSERT_EQ(ErrorText(WriteFileAtomically(temp / "other.htm", "other")), "");
    expected["other.htm"] = "other";
    EXPECT_TRUE(FolderContents(temp.Path()).contains(gone + "abc123"))
        << "a write of its own reads no folder: a run of one document would read it whole";
    ASSERT_EQ(ErrorText(WriteInABatch(temp / "new.htm", "new")), "");
    EXPECT_EQ(FolderContents(temp.Path()), expected);
}

// A run of many documents reads a folder once and writes a name it did not hold without asking
// the folder again. A file that another program put under such a name since is replaced all the
// same (its name is taken by a rename, not refused), and a link put there is replaced, not
// followed: nothing outside the folder is written.
TEST(SafeWriteTest, ANameThatAppearsAfterABatchReadItsFolderIsStillReplacedWhole) {
    TempFolder temp;
    WriteBytes(temp / "elsewhere" / "victim.htm", "not to be written");
    fs::create_directory(temp / "out");
    WriteBatch batch;
    const auto write = [&](const char* name, const char* bytes) {
        const std::shared_ptr<WriteGroup> group = batch.NewGroup();
        FileWriter writer;
        EXPECT_EQ(ErrorText(writer.Open(temp / "out" / name, group.get())), "");
        writer.Write(bytes);
        EXPECT_EQ(ErrorText(writer.Commit()), "");
        batch.Submit(group);
        EXPECT_TRUE(group->Wait().empty()) << name;
    };
    write("first.htm", "first");  // the folder is read here
    WriteBytes(temp / "out" / "came.htm", "another program's");
    fs::create_symlink("../elsewhere/victim.htm", temp / "out" / "link.htm");
    write("came.htm", "the result");
    write("link.htm", "the result");
    EXPECT_EQ(FolderContents(temp / "out"),
              (std::map<std::string, std::string>{
                  {"came.htm", "the result"}, {"first.htm", "first"}, {"link.htm", "the result"}}));
    EXPECT_EQ(ReadBytes(temp / "elsewhere" / "victim.htm"), "not to be written");
}

}  // namespace
}  // namespace sapwick::testing
