// Results written in UTF-8: converted from the charset they declare, their META line naming
// utf-8, and a byte that does not convert named instead of guessed.
#include "sapwick/pipeline/utf8_result.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/verify/document_words.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// An optimized page whose META line declares charset (none when it is empty) around body.
std::string ResultPage(const std::string& charset, const std::string& body) {
    // The text before the META line is 98 bytes long and <body> with its line end 8, so body
    // starts after 106 bytes without a charset, and after 168 plus the length of the charset's
    // name with one. The positions expected further down rest on these lengths.
    std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n"
        "<head>\r\n<title>T</title>\r\n";
    if (!charset.empty()) {
        page += "<META http-equiv=Content-Type content=\"text/html; charset=" + charset + "\">\r\n";
    }
    return page + "<body>\r\n" + body + "</body>\r\n</html>\r\n";
}

// Spelled as in ResultPage, so that it serves both where only the charset's name is replaced and
// where the whole line is added.
const std::string kUtf8Meta =
    "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";

TEST(Utf8ResultTest, TextIsConvertedFromItsDeclaredCharset) {
    struct Case {
        const char* what;
        std::string text;
        std::string utf8;
    };
    // The start expected of a page that declared its charset: the META line stays after the title.
    // A line that had to be added goes directly after the head tag instead, so the cases without a
    // charset spell out their own start.
    const std::string head =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n"
        "<head>\r\n<title>T</title>\r\n" +
        kUtf8Meta;
    // A hex escape takes in every hex digit after it, so plain text that follows one must not
    // begin with a digit or a letter from a to f. In the last case the quotes and the upper-case
    // CHARSET stay, and so do the same words in the body, where only the byte F0 changes.
    const Case cases[] = {
        {"windows-1251", ResultPage("windows-1251", "<p>\xcf\xf0\xe8\xe2\xe5\xf2\xa0!</p>"),
         head + "<body>\r\n<p>Привет\u00a0!</p></body>\r\n</html>\r\n"},
        {"windows-1252", ResultPage("windows-1252", "<p>caf\xe9 \x80 \x93x\x94</p>"),
         head + "<body>\r\n<p>café € “x”</p></body>\r\n</html>\r\n"},
        {"iso-8859-1", ResultPage("ISO-8859-1", "<p>\xe9\xff</p>"),
         head + "<body>\r\n<p>éÿ</p></body>\r\n</html>\r\n"},
        {"koi8-r", ResultPage("koi8-r", "<p>\xf0\xd2\xc9\xd7\xc5\xd4</p>"),
         head + "<body>\r\n<p>Привет</p></body>\r\n</html>\r\n"},
        {"utf-8 stays as it is", ResultPage("utf-8", "<p>Привет</p>"),
         head + "<body>\r\n<p>Привет</p></body>\r\n</html>\r\n"},
        {"Word's unicode is UTF-8", ResultPage("unicode", "<p>Привет</p>"),
         head + "<body>\r\n<p>Привет</p></body>\r\n</html>\r\n"},
        {"picture references",
         ResultPage("", "<img src=\"\xd1\xeb\xee\xe2\xe0\xf0\xfc/image001.gif\">"),
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n"
         "<head>\r\n" +
             kUtf8Meta +
             "<title>T</title>\r\n<body>\r\n<img src=\"Словарь/image001.gif\"></body>\r\n"
             "</html>\r\n"},
        {"a head without charset is windows-1251 and gets its META line",
         "<html><head>\r\n<title>\xd2</title></head><body>\xcf</body></html>",
         "<html><head>\r\n" + kUtf8Meta + "<title>Т</title></head><body>П</body></html>"},
        {"no head at all", "<body>\xcf</body>", "<body>П</body>"},
        {"only the head's declaration changes",
         "<meta content='text/html; CHARSET=KOI8-R'><body><p>charset=koi8-r \xf0</p>",
         "<meta content='text/html; CHARSET=utf-8'><body><p>charset=koi8-r П</p>"},
    };
    for (const Case& c : cases) {
        // The conversion rewrites its argument in place, so each case works on a copy.
        std::string text = c.text;
        const std::optional<Utf8Failure> failure = ConvertResultToUtf8(text);
        EXPECT_FALSE(failure.has_value()) << c.what << ": byte " << failure->position;
        EXPECT_EQ(text, c.utf8) << c.what;
    }
}

TEST(Utf8ResultTest, AByteThatDoesNotConvertIsNamedAndTheTextIsKept) {
    struct Case {
        std::string text;
        std::size_t position;  // 0: the charset has no conversion
        unsigned char byte;
        const char* charset;
    };
    // Positions count the bytes of the unconverted page from one. In the first case 98 bytes
    // precede the META line, which takes 62 and the 12 of its charset's name; <body> with its line
    // end adds 8 and <p>ab 5, so 185 bytes come before 0x98 and its position is 186. A bad UTF-8
    // sequence is named by its first byte; in D0 9F FF the first two are a whole letter, so FF is
    // named.
    const Case cases[] = {
        {ResultPage("windows-1251", "<p>ab\x98</p>"), 186, 0x98, "windows-1251"},
        {ResultPage("", "\x98"), 107, 0x98, "windows-1251"},
        {ResultPage("windows-1252", "\x81"), 181, 0x81, "windows-1252"},
        {ResultPage("utf-8", "<p>\xd0\x9f\xff</p>"), 179, 0xFF, "utf-8"},
        {ResultPage("utf-8", "\xed\xa0\x80"), 174, 0xED, "utf-8"},  // a surrogate
        {ResultPage("us-ascii", "\xe9"), 177, 0xE9, "us-ascii"},
        {"<meta charset=utf-8><body>\xd0", 27, 0xD0, "utf-8"},  // cut off
        {ResultPage("x-no-such-charset", "a"), 0, 0, "x-no-such-charset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        const std::optional<Utf8Failure> failure = ConvertResultToUtf8(text);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->position, c.position);
        EXPECT_EQ(failure->byte, c.byte);
        EXPECT_EQ(failure->charset, c.charset);
        // A failure partway must not leave a page that is half converted.
        EXPECT_EQ(text, c.text);
    }
}

TEST(Utf8ResultTest, EveryCorpusDocumentShowsTheSameWordsInUtf8) {
    const std::optional<fs::path> corpus = CorpusFolder();
    if (!corpus) GTEST_SKIP() << "the Word corpus is not there";
    const FormattingLevel levels[] = {FormattingLevel::Maximum, FormattingLevel::Approximate,
                                      FormattingLevel::Clean};
    int documents = 0;
    for (const std::vector<std::string>& fields : CorpusManifestRows(*corpus)) {
        // The second field is the document's path below the corpus folder.
        if (fields.size() < 2) continue;
        const std::string input = ReadBytes(*corpus / fields[1]);
        ++documents;
        for (const FormattingLevel level : levels) {
            SCOPED_TRACE(fields[1] + " at level " + std::to_string(static_cast<int>(level)));
            const std::string result = Optimized(level, input);
            std::string charset = verify::HeadCharset(result);
            // IconvToUtf8 needs a name, so the charset that the conversion assumes for an
            // undeclared page is filled in.
            if (charset.empty()) charset = "windows-1251";
            if (charset == "unicode") charset = "utf-8";  // Word's label for UTF-8 bytes
            // result keeps its own bytes, since the comparison below converts them again through
            // IconvToUtf8.
            std::string utf8 = result;
            const std::optional<Utf8Failure> failure = ConvertResultToUtf8(utf8);
            ASSERT_FALSE(failure.has_value()) << "byte " << failure->position;
            EXPECT_EQ(verify::HeadCharset(utf8), "utf-8");
            EXPECT_EQ(verify::VisibleWords(verify::BodyOf(utf8), true),
                      verify::VisibleWords(verify::BodyOf(IconvToUtf8(result, charset)), true));
        }
    }
    // Without this, a manifest that yields no rows would pass with nothing compared.
    EXPECT_GT(documents, 50);
}

}  // namespace
}  // namespace sapwick::testing
