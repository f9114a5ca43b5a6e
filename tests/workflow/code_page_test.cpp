// Picture references are document bytes; the files they name are native (UTF-8) names.
#include "code_page.h"

#include <gtest/gtest.h>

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
