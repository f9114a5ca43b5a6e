// Reading documents: the text through the line model, UTF-16 files decoded, the facts of the text
// (its size, its end, where a NUL byte cut it) known before the text is held, and the size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "sapwick/files/text_file.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// UTF-16 bytes of units, with the byte order mark first.
std::string Utf16(std::u16string_view units, bool bigEndian = false) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes.append(1, bigEndian ? high : low).append(1, bigEndian ? low : high);
    }
    return bytes;
}

TextRead ReadFile(const TempFolder& temp, std::string_view bytes, const ReadOptions& options = {}) {
    WriteBytes(temp / "doc.htm", bytes);
    return ReadTextDocument(temp / "doc.htm", options);
}

// Word's "Unicode" pages are UTF-16 with a byte order mark: they are read as UTF-8 without the
// mark, before the line model, so that their NUL bytes are no line ends.
TEST(DocumentReadTest, TheTextComesWithItsFacts) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
        std::uint64_t nulLine;
        bool fromUtf16;
    } cases[] = {
        {"a page", "<html>\r\n</html>", "<html>\r\n</html>\r\n", 0, false},
        {"an empty file", "", "", 0, false},
        {"one byte", "a", "a\r\n", 0, false},
        {"ended by a NUL byte", Bytes("<html>\r\nab\r\n\0\0\r\n"), "<html>\r\nab\r\n", 3, false},
        {"a long one", std::string(3'000'000, 'x') + "</html>",
         std::string(3'000'000, 'x') + "</html>\r\n", 0, false},
        {"UTF-16, little-endian", Utf16(u"<p>Жук \U0001F600</p>\r\n"),
         "<p>\xD0\x96\xD1\x83\xD0\xBA \xF0\x9F\x98\x80</p>\r\n", 0, true},
        {"UTF-16, big-endian", Utf16(u"<p>Жук</p>", true), "<p>\xD0\x96\xD1\x83\xD0\xBA</p>\r\n", 0,
         true},
        {"UTF-16 line breaks go through the line model", Utf16(u"a\rb\nc"), "a\r\nb\nc\r\n", 0,
         true},
        {"a UTF-16 NUL opening a line", Utf16(std::u16string(u"a\r\n\0 ", 5)), "a\r\n", 2, true},
        {"only the mark", "\xFF\xFE", "", 0, true},
        {"a mark of UTF-8 is no UTF-16 mark", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx\r\n", 0, false},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRead read = ReadFile(temp, c.bytes);
        ASSERT_TRUE(read.Read()) << ErrorText(read.error);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.facts.size, c.text.size());
        EXPECT_EQ(read.facts.tail,
                  c.text.substr(c.text.size() - std::min<std::size_t>(64, c.text.size())));
        EXPECT_EQ(read.facts.nulLine, c.nulLine);
        EXPECT_EQ(read.facts.fromUtf16, c.fromUtf16);
    }
}

TEST(DocumentReadTest, Utf16ThatDoesNotDecodeIsUnreadableAndSaysWhere) {
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a lone surrogate",
         Utf16(u"ab\xD800"
               u"cd"),
         "it begins with a UTF-16 byte order mark, but byte 7 and on are no UTF-16 text"},
        {"an odd byte at the end", Utf16(u"ab") + "x",
         "it begins with a UTF-16 byte order mark, but byte 7 and on are no UTF-16 text"},
        {"a pair cut at the end", Utf16(u"a\xD83D"),
         "it begins with a UTF-16 byte order mark, but byte 5 and on are no UTF-16 text"},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRead read = ReadFile(temp, c.bytes);
        EXPECT_EQ(ErrorText(read.error), c.reason);
        EXPECT_EQ(read.error->kind, FileError::Kind::NotUtf16);
        EXPECT_EQ(read.text, "");
    }
}

// A file is read in chunks of 1 MiB: a character whose two halves of a surrogate pair lie in two
// chunks must be put together.
TEST(DocumentReadTest, ACharacterAcrossTwoChunksIsPutTogether) {
    const std::size_t before = ((1 << 20) - 2) / 2 - 1;  // units after the mark up to the cut
    std::u16string units(before, u'a');
    units += u"\U0001F600</html>";
    TempFolder temp;
    const TextRead read = ReadFile(temp, Utf16(units));
    ASSERT_TRUE(read.Read()) << ErrorText(read.error);
    EXPECT_EQ(read.text, std::string(before, 'a') + "\xF0\x9F\x98\x80</html>\r\n");
}

TEST(DocumentReadTest, TheHtmlTestIsAnsweredBeforeTheTextIsHeld) {
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;  // "" when it is read
    } cases[] = {
        {"a page", "<html>\r\n</html>\r\n", ""},
        {"no end tag", "<html>\r\n<body>", "not an HTML file (no </html> at its end)"},
        {"the end tag too far from the end", "</html>" + std::string(40, ' '),
         "not an HTML file (no </html> at its end)"},
        {"a NUL byte ends the text short of it", Bytes("<html>\r\n<p>a</p>\r\n\0 \0\r\n"),
         "the text ends at a NUL byte in line 3, before </html>"},
        {"NUL bytes after the end tag", Bytes("<html></html>\r\n\0\0\0"), ""},
        {"UTF-16", Utf16(u"<html></html>"), ""},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadOptions options;
        options.onlyHtml = true;
        const TextRead read = ReadFile(temp, c.bytes, options);
        EXPECT_EQ(ErrorText(read.error), c.reason);
        if (*c.reason) {
            EXPECT_EQ(read.error->kind, FileError::Kind::NotHtml);
            EXPECT_EQ(read.text, "");
        }
    }
}

// What is tricky: the text of "alpha\0beta gamma" is "alpha", a document that looks whole. Every
// reader (a file, a stream, bytes handed over in memory) refuses such a document and holds no
// text of it, so that nothing of it is written.
TEST(DocumentReadTest, TextANulByteWouldCutOffIsRefused) {
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"words after a NUL", Bytes("<html><body>\r\n<p>alpha\0beta gamma delta</p>\r\n</html>"),
         "line 2 holds a NUL byte; the text after it would be lost"},
        {"a NUL opening a line", Bytes("<html>\r\n\0<p>hidden</p>\r\n</html>\r\n"),
         "line 2 holds a NUL byte; the text after it would be lost"},
        {"a UTF-16 NUL", Utf16(std::u16string(u"<html>\n<p>a\0b</p></html>", 23)),
         "line 2 holds a NUL byte; the text after it would be lost"},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRead file = ReadFile(temp, c.bytes);
        EXPECT_EQ(ErrorText(file.error), c.reason);
        ASSERT_TRUE(file.error);
        EXPECT_EQ(file.error->kind, FileError::Kind::NulByte);
        EXPECT_EQ(file.error->path, temp / "doc.htm");
        EXPECT_EQ(file.text, "");

        const int fd = ::open((temp / "doc.htm").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const TextRead stream = ReadTextStream(fd, {});
        ::close(fd);
        EXPECT_EQ(ErrorText(stream.error), c.reason);
        EXPECT_EQ(stream.text, "");

        const TextRead bytes = ReadTextBytes(c.bytes);
        EXPECT_EQ(ErrorText(bytes.error), c.reason);
        EXPECT_EQ(bytes.text, "");
    }
}

// A result is compared with what the file holds, not with the text the line model made of it.
TEST(DocumentReadTest, TheBytesAsReadAreKeptWhenAsked) {
    const struct {
        const char* what;
        std::string bytes;
        std::string kept;
    } cases[] = {
        {"lone CRs", "<html>\r<p>a</p>\r</html>", "<html>\r<p>a</p>\r</html>"},
        {"NULs the text leaves out", Bytes("<html></html>\r\n\0\0"),
         Bytes("<html></html>\r\n\0\0")},
        {"UTF-16, decoded", Utf16(u"<p>Жук</p></html>"), "<p>\xD0\x96\xD1\x83\xD0\xBA</p></html>"},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadOptions options;
        options.keepBytes = true;
        const TextRead file = ReadFile(temp, c.bytes, options);
        ASSERT_TRUE(file.Read()) << ErrorText(file.error);
        EXPECT_EQ(file.bytes, c.kept);
        EXPECT_EQ(ReadTextBytes(c.bytes, options).bytes, c.kept);
        EXPECT_EQ(ReadFile(temp, c.bytes).bytes, "") << "kept only when asked";
    }
}

// What is tricky: a file is first read in one pass with its memory reserved for as much text as
// it has bytes, plus the bytes kept beside the text. UTF-16 text takes half its file's bytes as
// UTF-8, so a budget too small for that first guess may hold the text as measured: the guess
// failing must not leave its refusal on the document read after it.
TEST(DocumentReadTest, ADocumentThatFitsItsBudgetOnlyOnceMeasuredIsRead) {
    const std::string text = "<html>" + std::string(485, 'x') + "</html>\r\n";
    const std::string bytes = Utf16(std::u16string(text.begin(), text.end()));
    ASSERT_EQ(bytes.size(), 1002u);
    // The first guess (1004 bytes of text, three shares, and the 1002 bytes kept) takes 4014
    // bytes; the text as measured (500 bytes, and as many kept) takes 2000.
    MemoryBudget budget(3100);
    ReadOptions options;
    options.budget = &budget;
    options.keepBytes = true;
    TempFolder temp;
    const TextRead read = ReadFile(temp, bytes, options);
    EXPECT_TRUE(read.Read()) << ErrorText(read.error);
    EXPECT_EQ(read.text, text);
    EXPECT_EQ(read.bytes, text);
    EXPECT_EQ(read.memory.Bytes(), 2000u);
}

TEST(DocumentReadTest, ATextLargerThanTheLimitIsRefused) {
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;  // "" when it is read
    } cases[] = {
        {"at the limit", std::string(98, 'x') + "\r\n", ""},
        {"a byte over it", std::string(101, 'x'), "too large to optimize: 101 bytes"},
        {"lone CRs the line model doubles", std::string(60, '\r'),
         "too large to optimize: 120 bytes"},
        {"UTF-16 that decodes larger", Utf16(std::u16string(40, u'中')),
         "too large to optimize: 122 bytes"},
        {"a large file cut short by a NUL byte", Bytes("a\r\n\0") + std::string(200, 'x'),
         "too large to optimize: 204 bytes"},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadOptions options;
        options.sizeLimit = 100;
        const TextRead read = ReadFile(temp, c.bytes, options);
        EXPECT_EQ(ErrorText(read.error), c.reason);
        if (*c.reason) {
            EXPECT_EQ(read.error->kind, FileError::Kind::TooLarge);
        }
    }
}

// A sparse file takes no disk and would take a terabyte of memory: it is refused by its size,
// before anything is allocated or read.
TEST(DocumentReadTest, AHugeSparseFileIsRefusedByItsSize) {
    TempFolder temp;
    const fs::path huge = temp / "huge.htm";
    WriteBytes(huge, "");
    fs::resize_file(huge, std::uint64_t(1) << 40);
    const TextRead read = ReadTextDocument(huge);
    EXPECT_EQ(ErrorText(read.error), "too large to optimize: 1099511627776 bytes");
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->path, huge);
    EXPECT_EQ(read.error->size, std::uint64_t(1) << 40);
}

TEST(DocumentReadTest, AStreamIsReadToItsEndWithinTheLimit) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a page", "<html>\r</html>", "<html>\r\n</html>\r\n", ""},
        {"UTF-16", Utf16(u"<html>Жук</html>"), "<html>\xD0\x96\xD1\x83\xD0\xBA</html>\r\n", ""},
        {"more than the limit", std::string(300, 'x'), "",
         "too large to optimize: more than 100 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread writer([&] {
            // One byte first: a stream may deliver the mark's two bytes apart.
            EXPECT_EQ(::write(ends[1], c.bytes.data(), 1), 1);
            EXPECT_EQ(::write(ends[1], c.bytes.data() + 1, c.bytes.size() - 1),
                      static_cast<ssize_t>(c.bytes.size() - 1));
            ::close(ends[1]);
        });
        ReadOptions options;
        options.sizeLimit = 100;
        const TextRead read = ReadTextStream(ends[0], options);
        writer.join();
        ::close(ends[0]);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(ErrorText(read.error), c.reason);
        if (read.error) {
            EXPECT_EQ(read.error->path, "") << "a stream has no name";
        }
    }
}

}  // namespace
}  // namespace sapwick::testing
