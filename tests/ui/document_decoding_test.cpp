// Document bytes decoded for the preview: the two Windows code pages against the system's own
// tables, and the choice of decoder by the declared charset.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

#include "document_decoding.h"
#include "single_byte_code_pages.h"

namespace sapwick::testing {
namespace {

// One byte as the C library's iconv decodes it; nullopt for a byte the code page leaves out.
std::optional<QString> IconvDecoded(const char* codePage, unsigned char byte) {
    iconv_t converter = iconv_open("UTF-8", codePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {char(byte)};
    char out[8] = {};
    char* source = in;
    char* target = out;
    std::size_t sourceLeft = 1;
    std::size_t targetLeft = sizeof out;
    const std::size_t done = iconv(converter, &source, &sourceLeft, &target, &targetLeft);
    iconv_close(converter);
    if (done == std::size_t(-1)) return std::nullopt;
    return QString::fromUtf8(out, target - out);
}

TEST(SingleByteCodePages, AgreeWithTheSystemTablesAndKeepUndefinedBytesAsControls) {
    const std::tuple<const char*, SingleByteCodePage, std::vector<int>> pages[] = {
        {"CP1251", SingleByteCodePage::Windows1251, {0x98}},
        {"CP1252", SingleByteCodePage::Windows1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
    };
    for (const auto& [name, page, undefined] : pages) {
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(std::string(name) + " byte " + std::to_string(byte));
            const QString decoded = DecodeSingleByte(std::string(1, char(byte)), page);
            ASSERT_EQ(decoded.size(), 1);
            if (std::count(undefined.begin(), undefined.end(), byte) > 0) {
                EXPECT_EQ(decoded.front().unicode(), byte);
                continue;
            }
            const std::optional<QString> expected = IconvDecoded(name, (unsigned char)byte);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(decoded, *expected);
        }
    }
}

TEST(DocumentDecoding, ChoosesTheDecoderByTheDeclaredCharset) {
    struct Case {
        const char* charset;
        std::string bytes;
        QString text;
    };
    const std::string cyrillic1251 = "\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\xb9";
    const Case cases[] = {
        {"", cyrillic1251, "Привет ё№"},
        {"windows-1251", cyrillic1251, "Привет ё№"},
        {" Windows-1251 ", cyrillic1251, "Привет ё№"},
        {"cp1251", cyrillic1251, "Привет ё№"},
        {"windows-1252", "caf\xe9 \x80 \x9c", "café € œ"},
        {"utf-8", "Привет", "Привет"},
        {"unicode", "Привет", "Привет"},  // a page held as 8-bit bytes is UTF-8
        {"iso-8859-1", "caf\xe9", "café"},
        {"koi8-r", "\xf0\xd2\xc9\xd7\xc5\xd4", "Привет"},
        {"no-such-charset", cyrillic1251, "Привет ё№"},  // read as the program's own code page
        {"", "<p>\r\n", "<p>\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDocumentBytes(c.bytes, c.charset), c.text) << "charset " << c.charset;
    }
}

}  // namespace
}  // namespace sapwick::testing
