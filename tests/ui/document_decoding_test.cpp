// Document bytes decoded for the preview: the two Windows code pages byte by byte, and the
// choice of decoder by the declared charset.
#include <gtest/gtest.h>

#include <QString>

#include "document_decoding.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Bytes 0x80 to 0xBF of windows-1251 (0xC0 to 0xFF are А to я). 0x98 is undefined and shown
// as the control character of its number, as Windows shows it.
constexpr char16_t kWindows1251High[] =
    u"\u0402\u0403\u201A\u0453\u201E\u2026\u2020\u2021\u20AC\u2030\u0409\u2039\u040A\u040C\u040B"
    u"\u040F"
    u"\u0452\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u0098\u2122\u0459\u203A\u045A\u045C\u045B"
    u"\u045F"
    u"\u00A0\u040E\u045E\u0408\u00A4\u0490\u00A6\u00A7\u0401\u00A9\u0404\u00AB\u00AC\u00AD\u00AE"
    u"\u0407"
    u"\u00B0\u00B1\u0406\u0456\u0491\u00B5\u00B6\u00B7\u0451\u2116\u0454\u00BB\u0458\u0405\u0455"
    u"\u0457";

// Bytes 0x80 to 0x9F of windows-1252 (0xA0 to 0xFF are those of Latin-1); 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D are undefined.
constexpr char16_t kWindows1252High[] =
    u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D"
    u"\u008F"
    u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E"
    u"\u0178";

char16_t Expected1251(int byte) {
    if (byte < 0x80) return char16_t(byte);
    if (byte >= 0xC0) return char16_t(0x0410 + (byte - 0xC0));
    return kWindows1251High[byte - 0x80];
}

char16_t Expected1252(int byte) {
    if (byte < 0x80 || byte >= 0xA0) return char16_t(byte);
    return kWindows1252High[byte - 0x80];
}

TEST(DocumentDecoding, EveryByteOfTheTwoWindowsCodePages) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE("byte " + std::to_string(byte));
        const std::string one(1, char(byte));
        EXPECT_EQ(DecodeDocumentBytes(one, ""), QString(QChar(Expected1251(byte))));
        EXPECT_EQ(DecodeDocumentBytes(one, "windows-1252"), QString(QChar(Expected1252(byte))));
    }
    // An undefined byte between others leaves them as they are.
    EXPECT_EQ(DecodeDocumentBytes("\xcf\x98\xf0", ""), QString::fromUtf16(u"П\u0098р"));
    EXPECT_EQ(DecodeDocumentBytes("a\x81\x80", "windows-1252"), QString::fromUtf16(u"a\u0081€"));
    // A UTF-8 page cut inside its last letter shows the bytes of that letter.
    EXPECT_EQ(DecodeDocumentBytes("Да\xd0", "utf-8"), QString::fromUtf16(u"Да\u00d0"));
    EXPECT_EQ(DecodeDocumentBytes("\xff\xd0\x94", "utf-8"), QString::fromUtf16(u"\u00ffД"));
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
        {"x-cp1252", "caf\xe9", "café"},
        {"no-such-charset", cyrillic1251, "Привет ё№"},  // read as the program's own code page
        {"", "<p>\r\n", "<p>\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDocumentBytes(c.bytes, c.charset), c.text) << "charset " << c.charset;
    }
}

}  // namespace
}  // namespace sapwick::testing
