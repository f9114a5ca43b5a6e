// The line model and the safe writes through which every document and the settings file go.
#include "sapwick/files/text_file.h"

#include <gtest/gtest.h>

#include <random>

#include "test_files.h"

namespace sapwick::testing {
namespace {

struct LineCase {
    const char* what;
    std::string bytes;
    std::string text;
    const char* refusal = "";  // why a reader refuses the file: text after a NUL would be lost
};

TEST(LineModelTest, ReadsFilesAsTheLineModelSays) {
    const LineCase cases[] = {
        {"lone LF stays inside its line", "a\nb", "a\nb\r\n"},
        {"lone CR becomes CR LF", "a\rb", "a\r\nb\r\n"},
        {"CR LF stays", "a\r\n", "a\r\n"},
        {"two CRs are two breaks", "a\r\rb", "a\r\n\r\nb\r\n"},
        {"empty file", "", ""},
        {"NUL first ends the text", Bytes("\0abc\r\ndef"), "",
         "line 1 holds a NUL byte; the text after it would be lost"},
        {"NUL opening a later line", Bytes("ab\r\n\0cd\r\nef"), "ab\r\n",
         "line 2 holds a NUL byte; the text after it would be lost"},
        {"NUL inside a line ends the line", Bytes("ab\0cd\r\nef"), "ab\r\nef\r\n",
         "line 1 holds a NUL byte; the text after it would be lost"},
        {"NULs and blanks alone after a NUL", Bytes("ab\0\0 \t\r\nef\r\n\0\r\n\0"), "ab\r\nef\r\n"},
    };
    TempFolder temp;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(temp / "file.htm", c.bytes);
        const TextRead read = ReadTextDocument(temp / "file.htm");
        EXPECT_EQ(ErrorText(read.error), c.refusal);
        EXPECT_EQ(read.text, *c.refusal ? "" : c.text);
        EXPECT_EQ(ApplyLineModel(c.bytes), c.text);
    }
}

// A file arrives in pieces of any size (the reads of a stream, the chunks of a large file): a
// CR LF or a NUL cut between two pieces must count as it does in one piece.
TEST(LineModelTest, PiecesOfAnySizeMakeTheSameText) {
    const std::string bytes = Bytes("a\r\nb\rc\r\r\nd\0e\r\nf\nG\r\n\0h");
    const std::string text = "a\r\nb\r\nc\r\n\r\nd\r\nf\nG\r\n";
    ASSERT_EQ(ApplyLineModel(bytes), text);
    for (std::size_t size = 1; size <= bytes.size(); ++size) {
        LineModel model;
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); at += size)
            model.Feed(std::string_view(bytes).substr(at, size), out);
        model.Finish(out);
        EXPECT_EQ(out, text) << "pieces of " << size;
        EXPECT_EQ(model.NulLine(), 7u) << "pieces of " << size;
    }
}

TEST(LineModelTest, SaysInWhichLineANulByteEndedTheText) {
    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t nulLine;
    } cases[] = {
        {"no NUL", "a\r\nb\r\n", 0},
        {"NUL first", Bytes("\0a"), 1},
        {"NUL opening line 3", Bytes("a\r\nb\r\n\0c</html>\r\n"), 3},
        {"after a lone CR", Bytes("a\r\0b"), 2},
        {"a lone LF is no break", Bytes("a\nb\n\0c"), 0},
        {"NUL inside a line does not end the text", Bytes("a\0b\r\nc"), 0},
        {"after an empty line", Bytes("a\r\n\r\n\0"), 3},
    };
    for (const auto& c : cases) {
        LineModel model;
        std::string out;
        model.Feed(c.bytes, out);
        model.Finish(out);
        EXPECT_EQ(model.NulLine(), c.nulLine) << c.what;
        EXPECT_EQ(model.Ended(), c.nulLine != 0) << c.what;
    }
}

// What is tricky: the C-string rule drops the rest of a line after a NUL inside it, and all
// that follows a NUL that opens a line; a reader must know whether any of that is text (not only
// NULs, blanks and line breaks), and in which line the NUL stands as an editor counts lines,
// whatever pieces the bytes come in.
TEST(LineModelTest, SaysWhereANulByteWouldCutTextOff) {
    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t lostTextLine;
    } cases[] = {
        {"no NUL", "a\r\nb\r\n", 0},
        {"words after a NUL inside a line", Bytes("alpha\0beta gamma delta"), 1},
        {"a NUL inside a tag", Bytes("<p>a</p>\r\n<p cl\0ass=x>whole paragraph</p>\r\n"), 2},
        {"only NULs and blanks after it", Bytes("a\0\0 \t\r\nb\r\n"), 0},
        {"text lines after a NUL opening a line", Bytes("a\r\n\0\r\n\r\nb"), 2},
        {"nothing but line breaks after it", Bytes("a\r\n\0\0\r\n\n\r"), 0},
        {"lines ended by LF alone", Bytes("a\nb\nc\0d"), 3},
        {"lines ended by CR alone", Bytes("a\rb\rc\0d"), 3},
        {"LFs inside a dropped line count", Bytes("a\0\n\n\r\nb\0c"), 4},
        {"the first of two", Bytes("a\0b\r\nc\0d"), 1},
    };
    for (const auto& c : cases) {
        for (std::size_t size = 1; size <= c.bytes.size(); ++size) {
            LineModel model;
            std::string out;
            for (std::size_t at = 0; at < c.bytes.size(); at += size)
                model.Feed(std::string_view(c.bytes).substr(at, size), out);
            model.Finish(out);
            EXPECT_EQ(model.LostTextLine(), c.lostTextLine) << c.what << ", pieces of " << size;
        }
    }
}

// The model byte by byte, as its rule says, for the model that copies plain runs of lines whole.
struct ByteModel {
    std::string out;
    std::uint64_t line = 1, loneLfs = 0, nulLine = 0, dropLine = 0, lostTextLine = 0;
    bool lineOpen = false, dropping = false, afterCr = false;

    void Drop(char c) {
        if (lostTextLine != 0) return;
        if (c == '\n') {
            ++loneLfs;
        } else if (c != '\0' && c != '\r' && c != ' ' && c != '\t') {
            lostTextLine = dropLine;
        }
    }
    void Step(char c) {
        if (nulLine != 0) return Drop(c);
        if (afterCr) {
            afterCr = false;
            if (c == '\n') return;
        }
        if (!lineOpen) {
            if (c == '\0') {
                nulLine = line;
                dropLine = line + loneLfs;
                return;
            }
            lineOpen = true;
        }
        if (c == '\r') {
            out += "\r\n";
            ++line;
            lineOpen = dropping = false;
            afterCr = true;
        } else if (dropping) {
            Drop(c);
        } else if (c == '\0') {
            dropping = true;
            dropLine = line + loneLfs;
        } else {
            if (c == '\n') ++loneLfs;
            out += c;
        }
    }
};

// What is tricky: long lines are copied sixteen bytes at a time, so a CR whose LF opens the next
// block or the next piece, a lone CR or LF, or a NUL anywhere in a block must still come out as
// the rule says, byte by byte.
TEST(LineModelTest, LongTextComesOutAsTheRuleSaysByteByByte) {
    std::mt19937 random(7);
    const std::string alphabet[] = {
        "a", "b", " ", "\r\n", "\r\n", "\n", "\r", std::string(1, '\0'), "\t", "0123456789abcdef"};
    for (int round = 0; round < 400; ++round) {
        // Mostly Word's lines; now and then a lone CR, a lone LF or a NUL.
        std::string bytes;
        const std::size_t length = random() % 600;
        while (bytes.size() < length) {
            const std::uint32_t pick = random() % 100;
            bytes += pick < 70   ? alphabet[pick % 3] + alphabet[9]
                     : pick < 90 ? alphabet[3]
                                 : alphabet[4 + pick % 6];
        }
        ByteModel expected;
        for (const char c : bytes)
            expected.Step(c);
        if (expected.lineOpen && expected.nulLine == 0) expected.out += "\r\n";
        const std::size_t piece = 1 + random() % 80;
        LineModel model;
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            model.Feed(std::string_view(bytes).substr(at, piece), out);
        model.Finish(out);
        ASSERT_EQ(out, expected.out) << "round " << round << ", pieces of " << piece;
        ASSERT_EQ(model.NulLine(), expected.nulLine) << "round " << round;
        ASSERT_EQ(model.LostTextLine(), expected.lostTextLine) << "round " << round;
    }
}

TEST(LineModelTest, UnreadableFilesReadAsEmptyTextWithTheirError) {
    TempFolder temp;
    fs::create_directory(temp / "folder.htm");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.htm", "No such file or directory"},
        {"folder.htm", "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextRead read = ReadTextDocument(temp / c.name);
        EXPECT_EQ(ErrorText(read.error), c.error);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->path, temp / c.name);
        EXPECT_EQ(read.text, "");
    }
}

TEST(LineModelTest, SavingWritesTheLineModelOfTheText) {
    TempFolder temp;
    EXPECT_EQ(ErrorText(SaveTextFile(temp / "empty.htm", "")), "");
    EXPECT_EQ(ReadBytes(temp / "empty.htm"), "");
    EXPECT_EQ(ErrorText(SaveTextFile(temp / "lines.htm", "a\rb\r\nc")), "");
    EXPECT_EQ(ReadBytes(temp / "lines.htm"), "a\r\nb\r\nc\r\n");
}

TEST(SafeWriteTest, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    TempFolder temp;
    const fs::path file = temp / "doc.htm";
    WriteBytes(file, "old content that is longer than the new one");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(ErrorText(SaveTextFile(file, "new")), "");
    EXPECT_EQ(ReadBytes(file), "new\r\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderContents(temp.Path()).size(), 1u) << "no temporary file is left behind";
}

TEST(SafeWriteTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    TempFolder temp;
    fs::create_directory(temp / "folder.htm");
    WriteBytes(temp / "file", "a file, not a folder");
    const struct {
        fs::path target;
        const char* error;
    } cases[] = {
        {temp / "folder.htm", "it is a folder"},
        {temp / "file" / "doc.htm", "Not a directory"},
        {temp / "missing" / "doc.htm", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        const std::optional<FileError> error = SaveTextFile(c.target, "text");
        EXPECT_EQ(ErrorText(error), c.error);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->path, c.target);
    }
    EXPECT_EQ(ReadBytes(temp / "file"), "a file, not a folder");
    EXPECT_EQ(FolderContents(temp.Path()).size(), 2u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace sapwick::testing

namespace sapwick::testing {
namespace {

// A batch reads each document into the memory of the one before it on the same thread: fresh
// memory for each would be new pages for each where the allocator gives freed memory back at once.
TEST(SpareTextTest, TheNextDocumentIsReadIntoTheTextGivenBack) {
    TempFolder temp;
    WriteBytes(temp / "large.htm", std::string(100000, 'x'));
    WriteBytes(temp / "small.htm", "<html>small</html>");
    TextRead large = ReadTextDocument(temp / "large.htm");
    const char* memory = large.text.data();
    GiveBackText(std::move(large.text));
    TextRead small = ReadTextDocument(temp / "small.htm");
    EXPECT_EQ(small.text, "<html>small</html>\r\n");
    EXPECT_EQ(small.text.data(), memory);
    // A smaller text given back does not take the larger one's place, nor one too large to keep.
    GiveBackText(std::string(10, 'y'));
    GiveBackText(std::move(small.text));
    GiveBackText(std::string(kSpareTextBytes + 1, 'z'));
    EXPECT_EQ(ReadTextDocument(temp / "large.htm").text.data(), memory);
}

}  // namespace
}  // namespace sapwick::testing
