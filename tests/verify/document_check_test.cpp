// One comparison of a document with its result, and the line that tells a person about it.
#include "sapwick/verify/document_check.h"

#include <gtest/gtest.h>

namespace sapwick::verify {
namespace {

// A Word-like page: 105 bytes of head and body start tag, then body.
std::string Page(const std::string& body, const std::string& charset = "windows-1251") {
    return "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=" + charset +
           "\"></head><body lang=RU>" + body + "</body></html>";
}

// An optimized result around body.
std::string Result(const std::string& body) {
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n"
           "<head>\r\n\r\n</head>\r\n<body>\r\n" +
           body + "</body>\r\n</html>\r\n";
}

TEST(DocumentCheckTest, AnUnchangedPagePasses) {
    const std::string input = Page(
        "<p class=MsoNormal><a href=\"#_Toc1\">One</a><br>two<span lang=EN>&nbsp;</span>"
        "<img width=3 src=\"x_files/image001.gif\"></p><table><tr><td><a name=\"_Toc1\">"
        "</a>three</td></tr></table>");
    const std::string result = Result(
        "<p><a href=\"#_Toc1\">One</a><br>two&nbsp;<img src=\"x_files/image001.gif\">"
        "</p>\r\n<table>\r\n<tr>\r\n<td><a name=\"_Toc1\"></a>three</td>\r\n</tr>\r\n"
        "</table>\r\n");
    const DocumentCheck check = CompareDocuments(input, result);
    EXPECT_TRUE(check.Passed());
    EXPECT_EQ(Summary(check), "");
    EXPECT_EQ(check.input.resolvingLinks, std::vector<std::string>{"_Toc1"});
    EXPECT_EQ(check.result.resolvingLinks, std::vector<std::string>{"_Toc1"});
    EXPECT_EQ(check.result.cells, 1u);
    EXPECT_EQ(check.result.lineBreaks, 1u);
    EXPECT_TRUE(CompareDocuments("", "").Passed());
}

TEST(DocumentCheckTest, GluedWordsAndALostPictureNamedWhereTheyStand) {
    const std::string input =
        Page("<p class=MsoNormal>He read Carlos Castaneda<img src=\"x_files/image003.gif\"></p>");
    const DocumentCheck check =
        CompareDocuments(input, Result("<p>He read CarlosCastaneda</p>\r\n"));
    EXPECT_FALSE(check.Passed());
    EXPECT_EQ(check.firstChangeByte, 133u);
    EXPECT_EQ(input.substr(132, 6), "Carlos");
    EXPECT_EQ(Summary(check),
              "2 words changed (first: 'Carlos Castaneda' became 'CarlosCastaneda' at byte 133); "
              "1 picture lost (image003.gif)");
}

TEST(DocumentCheckTest, PicturesAreMatchedByName) {
    const std::string input = Page(
        "<img src=\"x_files/a.gif\"><img src=\"x_files/b.gif\"><img src=x_files/b.gif>"
        "<img src=\"x_files/c.gif\"><img src=\"x_files/d.gif\"><img src=\"x_files/e.gif\">");
    // Pointed into the folder of the saved page, one of the two b.gif lost and three others.
    const DocumentCheck moved = CompareDocuments(
        input, Result("<img src=\"saved/a.gif\"><img src=\"saved/b.gif\"><img src=\"d.gif\">"
                      "<img src=\"saved/e.gif\">"));
    EXPECT_EQ(moved.lostPictures, (std::vector<std::string>{"b.gif", "c.gif"}));
    EXPECT_EQ(Summary(moved), "2 pictures lost (b.gif, c.gif)");
    const DocumentCheck none = CompareDocuments(input, Result("<p>nothing</p>"));
    EXPECT_EQ(Summary(none),
              "1 word changed (first: '' became 'nothing' at byte 261); "
              "6 pictures lost (a.gif, b.gif, b.gif, ...)");
}

// Word wraps a long tag right after an unquoted value: the line break ends the name, or the
// picture would count as lost in a correct result and its name would hold the next attribute.
TEST(DocumentCheckTest, AnUnquotedSourceEndsAtALineBreakOrTab) {
    for (const char* wrap : {"\r\n", "\n", "\t"}) {
        const std::string input =
            Page(std::string("<p class=MsoNormal>x<img src=x_files/image001.gif") + wrap +
                 "width=3></p>");
        const DocumentCheck check =
            CompareDocuments(input, Result("<p>x<img src=x_files/image001.gif></p>\r\n"));
        EXPECT_TRUE(check.Passed()) << Summary(check);
    }
}

TEST(DocumentCheckTest, LinksThatLostTheirTarget) {
    const std::string input = Page(
        "<a href=\"#_Toc2\">2</a><a href=\"#_Toc1\">1</a><a href=#_Toc1>1</a>"
        "<a href=\"#missing\">m</a><a name=\"_Toc1\"></a><h2 id=_Toc2>T</h2>");
    // The bookmark lowered: both links to it break; the one that never worked is not counted.
    const DocumentCheck check = CompareDocuments(
        input, Result("<a href=\"#_Toc2\">2</a><a href=\"#_Toc1\">1</a><a href=#_Toc1>1</a>"
                      "<a href=\"#missing\">m</a><a name=\"_toc1\"></a><h2 id=_Toc2>T</h2>"));
    EXPECT_EQ(check.input.resolvingLinks.size(), 3u);
    EXPECT_EQ(check.result.resolvingLinks.size(), 1u);
    EXPECT_EQ(check.brokenLinks, 2u);
    EXPECT_EQ(Summary(check), "2 internal links broken (first: #_Toc1)");
}

TEST(DocumentCheckTest, TablesRowsCellsAndLineBreaksLost) {
    const std::string input = Page(
        "<table><tr><td>a<br>b</td><td><table><tr><td>c</td></tr></table></td></tr><tr><td>d"
        "</td></tr></table>");
    const DocumentCheck check =
        CompareDocuments(input, Result("<table><tr><td>a</td><td><p>b</p><p>c</p><p>d</p></td>"
                                       "</tr></table>"));
    EXPECT_EQ(check.lostTables, 1u);
    EXPECT_EQ(check.lostRows, 2u);
    EXPECT_EQ(check.lostCells, 2u);
    EXPECT_EQ(check.lostLineBreaks, 1u);
    EXPECT_EQ(Summary(check), "1 table, 2 rows and 2 cells lost; 1 line break lost");
    const DocumentCheck cells =
        CompareDocuments(Page("<table><tr><td>a</td><td>b</td></tr></table>"),
                         Result("<table><tr><td>a b</td></tr></table>"));
    EXPECT_EQ(Summary(cells), "1 cell lost");
}

TEST(DocumentCheckTest, TagsWithStrayAttributeTextThatTheInputLacked) {
    const std::string input = Page(
        "<table><tr style='height:18.0pt'><td width=50'>a</td></tr></table><h3 "
        "style='text-align:justify'>b</h3>");
    // The input's own stray tag carried over counts nothing; the two new ones do.
    const DocumentCheck check = CompareDocuments(
        input,
        Result("<table><tr height:18.0pt'><td width=50'>a</td></tr></table><h3 align:justify'>"
               "b</h3>"));
    EXPECT_EQ(check.input.strayTextTags, 1u);
    EXPECT_EQ(check.strayTextTags, 2u);
    EXPECT_EQ(Summary(check), "2 tags with stray attribute text (first: <tr height:18.0pt'>)");

    // Shown cut to 80 bytes, not inside the UTF-8 letter «в» that stands at bytes 80 and 81.
    const std::string longTag =
        "<p align:justify;text-justify:inter-ideograph;mso-pagination:widow-orphan;;\xD0\xB0"
        "\xD0\xB1\xD0\xB2\xD0\xB3 x'>";
    const DocumentCheck cut = CompareDocuments(Page("<p>c</p>"), Result(longTag + "c</p>"));
    EXPECT_EQ(Summary(cut),
              "1 tag with stray attribute text (first: <p align:justify;text-justify:inter-"
              "ideograph;mso-pagination:widow-orphan;;\xD0\xB0\xD0\xB1...>)");
}

TEST(DocumentCheckTest, TheNoBreakSpaceOfTheInputsCharsetSplitsWords) {
    // In UTF-8 the byte A0 is part of letters (Р is D0 A0), C2 A0 is the no-break space.
    const std::string utf8 = Page("<p>\xD0\xA0\xD0\xB0\xC2\xA0x</p>", "utf-8");
    EXPECT_TRUE(CompareDocuments(utf8, Result("<p>\xD0\xA0\xD0\xB0 x</p>")).Passed());
    EXPECT_FALSE(CompareDocuments(utf8, Result("<p>\xD0 \xD0\xB0\xC2\xA0x</p>")).Passed());
    EXPECT_TRUE(
        CompareDocuments(Page("<p>x\xA0y</p>", "unicode"), Result("<p>x\xA0y</p>")).Passed());
    // In windows-1251 A0 is the no-break space.
    EXPECT_TRUE(CompareDocuments(Page("<p>x\xA0y</p>"), Result("<p>x y</p>")).Passed());
}

// A letter written as a numeric character reference is compared by its code point, whatever the
// charset: in a one-byte one every reference from 256 on read as "?", so a changed letter passed.
TEST(DocumentCheckTest, ReferencesAreComparedByCodePoint) {
    struct Case {
        const char* input;
        const char* result;
        const char* summary;  // "" when it passes
    };
    const Case cases[] = {
        {"&#1072;bc", "&#1077;bc",
         "1 word changed (first: '&#1072;bc' became '&#1077;bc' at byte 125)"},
        {"&#8364;5", "&#8365;5",
         "1 word changed (first: '&#8364;5' became '&#8365;5' at byte 125)"},
        {"&#233;t&#233;", "&#234;t&#233;",
         "1 word changed (first: '&#233;t&#233;' became '&#234;t&#233;' at byte 125)"},
        // "&#233;" is é, the byte E9 "й" in windows-1251.
        {"&#233;", "\xE9", "1 word changed (first: '&#233;' became '\xE9' at byte 125)"},
        {"&#1072;bc", "&#1072;bc", ""},
        {"&#1072;bc", "&#x430;bc", ""},
        {"a&#160;b", "a b", ""},
        {"&#65;b", "Ab", ""},
    };
    const auto check = [](const char* input, const char* result, const char* charset) {
        return CompareDocuments(Page(std::string("<p class=MsoNormal>") + input + "</p>", charset),
                                Result(std::string("<p>") + result + "</p>\r\n"));
    };
    for (const Case& c : cases)
        EXPECT_EQ(Summary(check(c.input, c.result, "windows-1251")), c.summary) << c.input;
    // In UTF-8 the code point's own bytes were read, as they still are.
    EXPECT_FALSE(check("&#1072;bc", "&#1077;bc", "utf-8").Passed());
    EXPECT_TRUE(check("&#1072;bc",
                      "\xD0\xB0"
                      "bc",
                      "utf-8")
                    .Passed());
}

// The check reads a "<" as the optimizer does: before an ASCII letter, "/", "!" or "?" it begins
// a tag, anywhere else it is text.
TEST(DocumentCheckTest, ALessThanThatBeginsNoTagIsText) {
    const std::string input = Page("<p class=MsoNormal>if a < b then c is kept</p>");
    EXPECT_TRUE(CompareDocuments(input, Result("<p>if a < b then c is kept</p>\r\n")).Passed());
    // Found by mutation: the optimizer took "< b then c is kept</p" for a tag, and the check,
    // reading the same tag, passed the loss.
    EXPECT_EQ(Summary(CompareDocuments(input, Result("<p>if a \r\n"))),
              "6 words changed (first: '< b then c is ...' became '' at byte 130)");
    for (const char* text : {"1<2", "x <= y", "a <\xE0", "end <"}) {
        const std::string page = Page(std::string("<p class=MsoNormal>") + text + "</p>");
        EXPECT_TRUE(CompareDocuments(page, Result(std::string("<p>") + text + "</p>")).Passed())
            << text;
        EXPECT_FALSE(CompareDocuments(page, Result("<p></p>")).Passed()) << text;
    }
}

}  // namespace
}  // namespace sapwick::verify
