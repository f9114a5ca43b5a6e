// Picture references are document bytes; the files they name are native (UTF-8) names.
#include "sapwick/pipeline/code_page.h"
#include "sapwick/files/charset_converter.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace sapwick::testing {
namespace {

TEST(CodePageTest, TheCharsetComesFromTheHead) {
    const struct {
        const char* text;
        const char* charset;
    } cases[] = {
        {"<head><meta content=\"text/html; charset=windows-1251\"></head><body>", ""},
        {"<head><meta content=\"text/html; charset=WINDOWS-1251\"></head><body>", ""},
        {"<head><meta content=\"text/html; charset=utf-8\"></head><body>", "utf-8"},
        {"<head><meta content='text/html; charset=koi8-r'></head><BODY>", "koi8-r"},
        {"<head></head><body><p>charset=utf-8</p>", ""},  // the body does not count
        {"no head at all", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentCharset(c.text), c.charset) << c.text;
}

TEST(CodePageTest, DocumentBytesBecomeNativeNames) {
    const struct {
        const char* bytes;
        const char* charset;
        std::optional<std::string> native;
    } cases[] = {
        {"image001.gif", "", "image001.gif"},
        {"\xd1\xeb\xee\xe2\xe0\xf0\xfc.files", "", "Словарь.files"},
        {"\xd1\xeb\xee\xe2\xe0\xf0\xfc.files", "windows-1251", "Словарь.files"},
        {"\xf3\xcc\xcf\xd7\xc1\xd2\xd8", "koi8-r", "Словарь"},
        {"Словарь", "utf-8", "Словарь"},
        {"Словарь", "unicode", "Словарь"},  // Word's name for its UTF-8 pages
        {"index.files", "unicode", "index.files"},
        {"caf\xe9", "windows-1252", "café"},
        {"\x98", "", std::nullopt},             // no character in windows-1251
        {"\xff\xfe", "utf-8", std::nullopt},    // not UTF-8
        {"plain", "no-such-charset", "plain"},  // ASCII needs no table
        {"\xe9", "no-such-charset", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentToNative(c.bytes, c.charset), c.native) << c.bytes << " in " << c.charset;
    }
}

TEST(CodePageTest, NativeNamesBecomeDocumentBytes) {
    const struct {
        const char* name;
        const char* charset;
        const char* bytes;
    } cases[] = {
        {"report", "", "report"},
        {"отчёт", "", "\xee\xf2\xf7\xb8\xf2"},
        {"отчёт", "utf-8", "отчёт"},
        {"отчёт", "windows-1252", "%D0%BE%D1%82%D1%87%D1%91%D1%82"},
        {"a中b", "", "a%E4%B8%ADb"},
        {"a\"b'c", "", "a%22b%27c"},  // a quote would end the attribute value
        {"a b", "", "a b"},
        {"x\xff", "", "x%FF"},  // a stray byte of a non-UTF-8 name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativeToDocument(c.name, c.charset), c.bytes) << c.name << " in " << c.charset;
    }
}

}  // namespace
}  // namespace sapwick::testing

namespace sapwick::testing {
namespace {

// Text read in chunks reaches the converter in pieces cut anywhere, inside a character too.
TEST(CharsetConverterTest, PiecesCutInsideACharacterAreJoined) {
    const std::string utf16 = "a\x00\x16\x04=\xD8\x00\xDE"s;  // "a", "Ж", U+1F600 in UTF-16LE
    for (std::size_t size = 1; size <= utf16.size(); ++size) {
        CharsetConverter converter("UTF-8", "UTF-16LE");
        std::string out;
        for (std::size_t at = 0; at < utf16.size(); at += size)
            ASSERT_TRUE(converter.Convert(std::string_view(utf16).substr(at, size), out));
        EXPECT_TRUE(converter.Finish());
        EXPECT_EQ(out, "a\xD0\x96\xF0\x9F\x98\x80") << "pieces of " << size;
        EXPECT_EQ(converter.Converted(), 8u);
    }
}

TEST(CharsetConverterTest, SaysWhereTheTextStopsBeingText) {
    CharsetConverter converter("UTF-8", "UTF-16LE");
    std::string out;
    EXPECT_FALSE(
        converter.Convert("a\x00"
                          "b\x00\x00\xDC"
                          "c\x00"s,
                          out));  // a lone low half
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(converter.Converted(), 4u);

    CharsetConverter cut("UTF-8", "UTF-16LE");
    EXPECT_TRUE(cut.Convert("a\x00\x3D"s, out));
    EXPECT_FALSE(cut.Finish()) << "the text ends inside a character";
    EXPECT_EQ(cut.Converted(), 2u);
}

}  // namespace
}  // namespace sapwick::testing
