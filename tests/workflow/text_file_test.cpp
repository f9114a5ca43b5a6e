// The line model and the safe writes through which every document and the settings file go.
#include "text_file.h"

#include <gtest/gtest.h>

#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// One input and the text it must become; the same pair is checked through a file and in memory.
struct LineCase {
    const char* what;
    std::string bytes;
    std::string text;
};

TEST(LineModelTest, ReadsFilesAsTheLineModelSays) {
    // Only CR or CR LF breaks a line, and the last line gains a CR LF if it lacks one. A NUL at
    // the start of a line ends the whole text; further in, it drops just the rest of that line.
    // The inputs with a NUL pass their length because a plain literal would be cut at the NUL.
    const LineCase cases[] = {
        {"lone LF stays inside its line", "a\nb", "a\nb\r\n"},
        {"lone CR becomes CR LF", "a\rb", "a\r\nb\r\n"},
        {"CR LF stays", "a\r\n", "a\r\n"},
        {"two CRs are two breaks", "a\r\rb", "a\r\n\r\nb\r\n"},
        {"empty file", "", ""},
        {"NUL first ends the text", std::string("\0abc\r\ndef", 9), ""},
        {"NUL opening a later line", std::string("ab\r\n\0cd\r\nef", 11), "ab\r\n"},
        {"NUL inside a line ends the line", std::string("ab\0cd\r\nef", 9), "ab\r\nef\r\n"},
    };
    TempFolder temp;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(temp / "file.htm", c.bytes);
        EXPECT_EQ(LoadTextFile(temp / "file.htm"), c.text);
        EXPECT_EQ(ApplyLineModel(c.bytes), c.text);
    }
}

TEST(LineModelTest, UnreadableFilesReadAsEmptyTextWithAReason) {
    TempFolder temp;
    fs::create_directory(temp / "folder.htm");
    for (const char* name : {"missing.htm", "folder.htm"}) {
        SCOPED_TRACE(name);
        std::string reason;
        // The empty optional tells a failed read from an empty file; LoadTextFile gives up that
        // difference and returns "" for both.
        EXPECT_FALSE(ReadTextFile(temp / name, &reason).has_value());
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(LoadTextFile(temp / name), "");
    }
}

TEST(LineModelTest, SavingWritesTheLineModelOfTheText) {
    TempFolder temp;
    EXPECT_TRUE(SaveTextFile(temp / "empty.htm", ""));
    EXPECT_EQ(ReadBytes(temp / "empty.htm"), "");
    EXPECT_TRUE(SaveTextFile(temp / "lines.htm", "a\rb\r\nc"));
    EXPECT_EQ(ReadBytes(temp / "lines.htm"), "a\r\nb\r\nc\r\n");
}

TEST(SafeWriteTest, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    TempFolder temp;
    const fs::path file = temp / "doc.htm";
    // The old content is longer so that a write over it without truncation would leave a visible
    // tail.
    WriteBytes(file, "old content that is longer than the new one");
    // This is mode 0640, unlike the usual 0644 of a new file or 0600 of a temporary one, so a
    // match cannot come about by chance.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveTextFile(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new\r\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderContents(temp.Path()).size(), 1u) << "no temporary file is left behind";
}

TEST(SafeWriteTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    TempFolder temp;
    fs::create_directory(temp / "folder.htm");
    WriteBytes(temp / "file", "a file, not a folder");
    // Three ways to fail: the target is a folder, its parent is a plain file, its parent does not
    // exist.
    const fs::path targets[] = {temp / "folder.htm", temp / "file" / "doc.htm",
                                temp / "missing" / "doc.htm"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        std::string reason;
        EXPECT_FALSE(SaveTextFile(target, "text", &reason));
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(ReadBytes(temp / "file"), "a file, not a folder");
    // The two entries are the ones made above, so the missing parent folder was not created
    // either.
    EXPECT_EQ(FolderContents(temp.Path()).size(), 2u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace sapwick::testing
