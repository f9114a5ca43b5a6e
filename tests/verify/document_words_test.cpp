// The words, pictures and Office tags of a body as a reader sees them.
#include "sapwick/verify/document_words.h"

#include <gtest/gtest.h>

#include "body_reading.h"

namespace sapwick::verify {
namespace {

using Words = std::vector<std::string>;

// The body begins behind the ">" of its start tag and ends before the first html tag, an opening
// one as well as a closing one, in either case. Its own closing tag therefore stays in, as
// "</body>" in the first row does. A document without a body start tag gives an empty body.
TEST(DocumentWordsTest, BodyRunsFromTheBodyStartTagToTheFirstHtmlTag) {
    EXPECT_EQ(BodyOf("<html><head></head><body lang=RU>\r\nText</body></html>"), "\r\nText</body>");
    EXPECT_EQ(BodyOf("<HTML><BODY BGCOLOR=white>Text</BODY></HTML>"), "Text</BODY>");
    EXPECT_EQ(BodyOf("<body>a<HTML>b"), "a");
    EXPECT_EQ(BodyOf("<html><head></head></html>"), "");
    EXPECT_EQ(BodyOf("<body"), "");  // a start tag that never ends
}

// The answer decides how byte A0 is read: as a word separator in a one-byte charset, as a part of
// letters in UTF-8.
TEST(DocumentWordsTest, TheNoBreakSpaceFollowsTheCharset) {
    const auto declaring = [](const std::string& charset) {
        return "<meta content='text/html; charset=" + charset + "'><body>";
    };
    // "unicode" is Word's label for its UTF-8 pages; files in UTF-16 are read as UTF-8.
    for (const char* charset : {"utf-8", "UTF-8", "unicode", "UTF-16LE", "ucs-2"})
        EXPECT_TRUE(IsUtf8Document(declaring(charset))) << charset;
    // An empty charset counts as one-byte, and so does "utf8", since the label must be spelled
    // with its hyphen.
    for (const char* charset : {"", "windows-1251", "utf8"})
        EXPECT_FALSE(IsUtf8Document(declaring(charset))) << charset;
    // A UTF-8 byte order mark is believed over the head.
    EXPECT_TRUE(IsUtf8Document("\xEF\xBB\xBF<meta content='text/html; charset=windows-1251'>"));
    EXPECT_TRUE(IsUtf8Document("<meta content='text/html; charset=utf-8'><body>"));
    EXPECT_FALSE(IsUtf8Document("<meta content='text/html; charset=windows-1251'><body>"));
    // The mark counts only at byte 0. Behind a space it is ignored, and as this page declares no
    // charset it is read as one-byte.
    EXPECT_FALSE(IsUtf8Document(" \xEF\xBB\xBF<body>"));

    EXPECT_EQ(HeadCharset("<meta content=\"text/html; charset=windows-1252\"><body>"),
              "windows-1252");
    // The key is found in either case, but the value comes back as written, so a caller that
    // compares charsets has to fold the case itself.
    EXPECT_EQ(HeadCharset("<META CONTENT='text/html; CHARSET=UTF-8'><BODY>"), "UTF-8");
    EXPECT_EQ(HeadCharset("<head></head><body>charset=koi8-r"), "");  // text of the body
}

TEST(DocumentWordsTest, WordsAsAReaderSeesThem) {
    struct Case {
        const char* what;
        std::string body;
        // Selects whether A0 splits words and whether a numeric reference becomes UTF-8 bytes or a
        // decimal reference.
        bool utf8;
        Words words;
    };
    // Hex and decimal spellings must compare equal, so "&#x41F;" and "&#1055;" both read as
    // "&#1055;". The decimal form is used only where it is no longer than the source: "&#xFFFFF;"
    // has 9 bytes and "&#1048575;" would take 10, so it stays, while "&#x10FFFF;" and "&#1114111;"
    // both have 10. In the strtoul row "1a" stops at the "a" and gives byte 01, " 66" skips its
    // space and gives "B", and "x0x44" accepts the second prefix and gives "D"; the negative
    // number stays as written.
    const Case cases[] = {
        {"inline tags join",
         "Car<b>los</b> Cas<span lang=EN>taneda</span>",
         false,
         {"Carlos", "Castaneda"}},
        {"block tags separate",
         "one<p>two</p>three<br>four<td>five",
         false,
         {"one", "two", "three", "four", "five"}},
        {"upper-case block tags", "one<P>two<BR>three", false, {"one", "two", "three"}},
        {"comments are not text",
         "a<!-- b <p> c -->d <!--[if gte mso 9]>e<![endif]-->f",
         false,
         {"ad", "f"}},
        {"an unclosed comment is a tag up to its >", "a <!-- b > c", false, {"a", "c"}},
        {"a < without > is text", "a < b", false, {"a", "<", "b"}},
        {"white space of every kind", "a\tb\r\nc\fd", false, {"a", "b", "c", "d"}},
        {"entities",
         "&lt;a&gt; &amp;&quot; x&nbsp;y &copy;",
         false,
         {"<a>", "&\"", "x", "y", "&copy;"}},
        // In a one-byte charset a code point that is no ASCII is read as its decimal reference.
        {"numeric entities in one byte",
         "&#65;&#x42; &#1055;&#x41F;&#00233; &#160;x",
         false,
         {"AB", "&#1055;&#1055;&#233;", "x"}},
        {"a reference too long in decimal is read as written",
         "&#xFFFFF;&#x10FFFF;",
         false,
         {"&#xFFFFF;&#1114111;"}},
        {"numeric entities past three UTF-8 bytes",
         "&#128512;&#x110000;",
         true,
         {"\xF0\x9F\x98\x80&#x110000;"}},
        {"numeric entities in UTF-8", "&#1055;&#x440; &#160;", true, {"\xD0\x9F\xD1\x80"}},
        {"a far semicolon ends no entity",
         "&nbsp_is_not_an_entity; x",
         false,
         {"&nbsp_is_not_an_entity;", "x"}},
        {"A0 splits in one-byte text",
         "a\xA0"
         "b",
         false,
         {"a", "b"}},
        {"A0 is part of UTF-8 letters",
         "\xD0\xA0\xD0\xB0 \xC2\xA0x",
         true,
         {"\xD0\xA0\xD0\xB0", "x"}},
        {"nbsp in UTF-8", "a&nbsp;b", true, {"a", "b"}},
        {"numbers as strtoul reads them",
         "&#1a;&# 66;&#x43;&#x0x44;&#-1;",
         false,
         {"\x01"
          "BCD&#-1;"}},
        {"a comment inside a tag goes, the tag runs on",
         "<p <!-- > --> class=a>text</p>",
         false,
         {"text"}},
        {"a comment that ends a tag's > too", "a<b<!-->-->c", false, {"ac"}},
        {"a comment inside the tag of an unclosed one", "a<b <!--x-->c", false, {"a<b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleWords(c.body, c.utf8), c.words) << c.what;
    }
}

// Words and offsets run in parallel, one offset for each word. An offset counts from 0 in the
// body, unlike firstChangeByte of the document check, which counts from 1 in the whole document.
TEST(DocumentWordsTest, EachWordIsFoundWhereItStarts) {
    // Carlos at 3, Cas at 23, &amp; at 37, &#1055; at 48.
    const std::string body = "<p>Carlos <!-- x --><b>Cas</b>taneda &amp;co<br>&#1055;x";
    EXPECT_EQ(VisibleWords(body, false), (Words{"Carlos", "Castaneda", "&co", "&#1055;x"}));
    // A word made of several pieces has the offset of its first one: "Castaneda" is at 23 although
    // "taneda" follows behind a tag. A word that starts with an entity is found at its "&", not
    // behind it.
    EXPECT_EQ(VisibleWordOffsets(body, false), (std::vector<std::size_t>{3, 23, 37, 48}));
    EXPECT_EQ(VisibleWordOffsets("", true), std::vector<std::size_t>{});
    // Read without its comments (one stands inside a tag): the offsets are still the body's.
    EXPECT_EQ(VisibleWordOffsets("<p <!-- x --> class=a>Carlos <!--y-->Castaneda", false),
              (std::vector<std::size_t>{22, 37}));
}

// The end of the body has to be found before comments are dropped. In the other order "a<!--
// <html> -->b" would read as "ab", whereas BodyOf cuts it to "a<!-- ", whose unclosed comment is
// plain text.
TEST(DocumentWordsTest, AReadingFindsTheEndOfTheBodyAsBodyOfDoes) {
    struct Case {
        std::string document;
        std::string body;
        Words words;
    };
    const Case cases[] = {
        {"<body lang=RU>a<p>b</p></body></html>", "a<p>b</p></body>", {"a", "b"}},
        {"<body>a<!-- x -->b<HTML>c", "a<!-- x -->b", {"ab"}},
        {"<body>x", "x", {"x"}},
        {"<body>a < b </Html>", "a < b ", {"a", "<", "b"}},
        // An html tag inside a comment or a tag ends the body there, and the comment or tag with
        // it.
        {"<body>a<!-- <html> -->b", "a<!-- ", {"a<!--"}},
        {"<body>a<p x='</html>'>b", "a<p x='", {"a<p", "x='"}},
        {"<body>", "", {}},
        {"no body", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BodyOf(c.document), c.body) << c.document;
        // The reading gets everything behind the body start tag, the closing html tag included,
        // and must find the end by itself.
        const BodyReading reading(AfterBodyStartTag(c.document), false, false,
                                  BodyEnd::FirstHtmlTag);
        EXPECT_EQ(reading.Body(), c.body) << c.document;
        const std::vector<std::string_view> words = reading.Words();
        EXPECT_EQ(Words(words.begin(), words.end()), c.words) << c.document;
        // Reading a body that BodyOf has already cut must give the same words as the reading that
        // finds the end itself.
        EXPECT_EQ(VisibleWords(c.body, false), c.words) << c.document;
    }
}

TEST(DocumentWordsTest, PictureSourcesOutsideComments) {
    // Covers double quotes, single quotes and no quotes, where a space or the ">" ends the value.
    // The picture in the conditional comment and the img without a source add nothing to the list.
    const std::string body =
        "<img src=\"a_files/image001.gif\"><IMG width=3 SRC='a_files/my%20photo.jpg'>"
        "<!--[if gte vml 1]><img src=\"a_files/image002.gif\"><![endif]-->"
        "<img src=a_files/image003.png alt=x><img alt=none><img src=last>";
    // Sources keep their order in the body, and "%20" is decoded to a space.
    EXPECT_EQ(PictureSources(body), (Words{"a_files/image001.gif", "a_files/my photo.jpg",
                                           "a_files/image003.png", "last"}));
}

}  // namespace
}  // namespace sapwick::verify
