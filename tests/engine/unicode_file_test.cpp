// Word's "Unicode" save is UTF-16 with a byte order mark. Such a file, made here from a corpus
// document, is read as UTF-8 and gives the result of the same document saved as UTF-8 with a
// UTF-8 charset line, at every level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine_fixture.h"
#include "sapwick/files/charset_converter.h"
#include "sapwick/files/text_file.h"
#include "text.h"

namespace sapwick {
namespace {

namespace fs = std::filesystem;
using testing::kAllLevels;
using testing::LevelName;

std::string Converted(std::string_view text, const std::string& to, const std::string& from) {
    CharsetConverter converter(to, from);
    std::string out;
    EXPECT_TRUE(converter.Usable()) << from << " to " << to;
    EXPECT_TRUE(converter.Convert(text, out)) << from << " to " << to;
    EXPECT_TRUE(converter.Finish());
    return out;
}

// text with the value of its first "charset=" replaced.
std::string WithCharset(std::string text, std::string_view charset) {
    const std::size_t at = FindIgnoringCase(text, "charset=");
    EXPECT_NE(at, std::string::npos);
    const std::size_t value = at + 8;
    text.replace(value, text.find_first_of("\"' ;>", value) - value, charset);
    return text;
}

// The text of a file with these bytes, read as documents are read.
std::string ReadAsDocument(const std::string& bytes) {
    const fs::path path = fs::temp_directory_path() /
                          ("sapwick-unicode-" + std::to_string(std::random_device{}()) + ".htm");
    std::ofstream(path, std::ios::binary) << bytes;
    std::string text = ReadTextDocument(path).text;
    fs::remove(path);
    return text;
}

TEST(UnicodeFileTest, AUtf16FileGivesTheResultOfTheUtf8One) {
    const fs::path corpus = testing::CorpusFolder();
    const std::pair<const char*, const char*> documents[] = {
        {"d003/OuspenskyList.htm", "WINDOWS-1251"},  // tables, pictures, Russian and English
        {"d017/\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C.htm", "WINDOWS-1251"},
        {"d009/Gurdjieff-AGO-1'.htm", "WINDOWS-1252"},
    };
    for (const auto& [name, charset] : documents) {
        const BytesRead read = ReadFileBytes(corpus / name);
        if (read.error) GTEST_SKIP() << "the Word corpus is not at " << corpus;
        SCOPED_TRACE(name);
        const std::string utf8 = Converted(read.bytes, "UTF-8", charset);
        const std::string asUtf8 = ReadAsDocument(WithCharset(utf8, "utf-8"));
        // As Word saves it: little-endian with its mark, and "unicode" in the charset line.
        const std::string asUtf16 = ReadAsDocument(
            "\xFF\xFE" + Converted(WithCharset(utf8, "unicode"), "UTF-16LE", "UTF-8"));
        const std::string bigEndian = ReadAsDocument(
            "\xFE\xFF" + Converted(WithCharset(utf8, "UTF-16"), "UTF-16BE", "UTF-8"));
        ASSERT_FALSE(asUtf8.empty());
        for (const FormattingLevel level : kAllLevels) {
            SCOPED_TRACE(LevelName(level));
            const std::string expected = testing::OptimizeDocumentText(asUtf8, level);
            EXPECT_NE(expected.find("charset=utf-8\">"), std::string::npos);
            EXPECT_EQ(testing::OptimizeDocumentText(asUtf16, level), expected);
            EXPECT_EQ(testing::OptimizeDocumentText(bigEndian, level), expected);
        }
    }
}

}  // namespace
}  // namespace sapwick
