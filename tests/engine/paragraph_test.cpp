#include "paragraph.h"

#include <gtest/gtest.h>

#include <span>
#include <tuple>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::kAllLevels;
using testing::LevelName;
using testing::OptimizeBody;

constexpr FormattingLevel kMaximum = FormattingLevel::Maximum;
constexpr FormattingLevel kApproximate = FormattingLevel::Approximate;
constexpr FormattingLevel kClean = FormattingLevel::Clean;

// The rewritten paragraph without the line break the body walk puts after it.
std::string Paragraph(std::string_view element, FormattingLevel level) {
    // The closing html tag gives the body walk an end to stop at behind the paragraph.
    std::string result = OptimizeBody(std::string(element) + "</html>", level);
    // This counts on the output still ending in the seven characters of "</html>". Input that
    // swallows the ending must call OptimizeBody directly, and a shorter result would wrap the
    // unsigned size and make resize throw.
    result.resize(result.size() - 7);  // "</html>"
    // Just one line break is removed. A picture writes its own behind the img tag, so a result can
    // still end in "\r\n" after this.
    if (result.size() >= 2 && result.substr(result.size() - 2) == "\r\n")
        result.resize(result.size() - 2);
    return result;
}

// An element, the level, and what the element becomes there.
using LevelCase = std::tuple<const char*, FormattingLevel, const char*>;

// Each failure names the element and the level, because the same element may stand in a table at
// several levels.
void ExpectParagraphs(std::span<const LevelCase> cases) {
    for (const auto& [element, level, expected] : cases)
        EXPECT_EQ(Paragraph(element, level), expected) << element << " at " << LevelName(level);
}

TEST(ClassifyParagraphTest, TextImageOrEmpty) {
    const std::pair<const char*, ParagraphKind> cases[] = {
        {"<p>x</p>", ParagraphKind::Text},
        {"<p>&nbsp;&nbsp;</p>", ParagraphKind::Text},
        {"<p>&NBSP;</p>", ParagraphKind::Text},
        {"<p> &nbsp; </p>", ParagraphKind::OnlyNbsp},
        {"<p><o:p></o:p></p>", ParagraphKind::Empty},
        {"<p><img src=a></p>", ParagraphKind::Image},
        {"<p>&nbsp;<IMG src=a></p>", ParagraphKind::Image},
        {"<p>x<img src=a></p>", ParagraphKind::Text},
        {"<p>x", ParagraphKind::Empty},
    };
    for (const auto& [element, kind] : cases)
        EXPECT_EQ(ClassifyParagraph(element), kind) << element;
}

// Puts the three levels side by side. The align and bgcolor attributes show the steps best:
// Maximum drops both, Approximate keeps both, and Clean keeps align alone.
TEST(ParagraphTest, EveryLevel) {
    struct Case {
        const char* element;
        const char* expected[3];  // at Maximum, Approximate, Clean
    };
    // Tags that carry nothing, such as font, o:p or a span with just a language, go while their
    // text stays. Touching b or i runs join into one, but u, sub and sup runs do not. The coloured
    // span is lost at Clean, although FilterInlineStyle by itself keeps a colour at that level, so
    // the decision is made outside that function.
    const Case cases[] = {
        {"<p class=msonormal>\xD2\xE5\xEA\xF1\xF2</p>",
         {"<p>\xD2\xE5\xEA\xF1\xF2</p>", "<p>\xD2\xE5\xEA\xF1\xF2</p>",
          "<p>\xD2\xE5\xEA\xF1\xF2</p>"}},
        {"<p class=msonormal>&nbsp;</p>", {"<p>&nbsp;</p>", "", ""}},
        {"<p class=msonormal><o:p>&nbsp;</o:p></p>", {"<p>&nbsp;</p>", "", ""}},
        {"<p class=msonormal><o:p></o:p></p>", {"<p>&nbsp;</p>", "", ""}},
        {"<p> &nbsp; </p>", {"<p>&nbsp;</p>", "", ""}},
        {"<p>&nbsp;&nbsp;</p>",
         {"<p>&nbsp;&nbsp;</p>", "<p>&nbsp;&nbsp;</p>", "<p>&nbsp;&nbsp;</p>"}},
        {"<p>&nbsp; &nbsp;</p>",
         {"<p>&nbsp; &nbsp;</p>", "<p>&nbsp; &nbsp;</p>", "<p>&nbsp; &nbsp;</p>"}},
        {"<p class=msonormal align=center>x</p>",
         {"<p>x</p>", "<p align=center>x</p>", "<p align=center>x</p>"}},
        {"<p align=center bgcolor=red>x</p>",
         {"<p>x</p>", "<p align=center bgcolor=red>x</p>", "<p align=center>x</p>"}},
        {"<p><span lang=EN-US>Hello</span></p>", {"<p>Hello</p>", "<p>Hello</p>", "<p>Hello</p>"}},
        {"<p>a<br>b<font face=x>c</font><o:p></o:p></p>",
         {"<p>a<br>bc</p>", "<p>a<br>bc</p>", "<p>a<br>bc</p>"}},
        {"<p><B>x</B><b style='mso-bidi-font-weight:normal'>y</b></p>",
         {"<p><b>xy</b></p>", "<p><b>xy</b></p>", "<p><b>xy</b></p>"}},
        {"<p><a href=\"File.htm\">x</a></p>",
         {"<p><a href=\"File.htm\">x</a></p>", "<p><a href=\"File.htm\">x</a></p>",
          "<p><a href=\"File.htm\">x</a></p>"}},
        {"<p><u>a</u><u>b</u><sub>c</sub><sub>d</sub><sup>e</sup><sup>f</sup></p>",
         {"<p><u>a</u><u>b</u><sub>c</sub><sub>d</sub><sup>e</sup><sup>f</sup></p>",
          "<p><u>a</u><u>b</u><sub>c</sub><sub>d</sub><sup>e</sup><sup>f</sup></p>",
          "<p><u>a</u><u>b</u><sub>c</sub><sub>d</sub><sup>e</sup><sup>f</sup></p>"}},
        {"<p><i>a</i><i>b</i></p>", {"<p><i>ab</i></p>", "<p><i>ab</i></p>", "<p><i>ab</i></p>"}},
        {"<p>&NBSP;</p>", {"<p>&NBSP;</p>", "<p>&NBSP;</p>", "<p>&NBSP;</p>"}},
        {"<p><span style='color:red'>x</span></p>",
         {"<p><span style='color:red'>x</span></p>", "<p><span style='color:red'>x</span></p>",
          "<p>x</p>"}},
    };
    for (const Case& c : cases) {
        // The index serves both arrays, so the three texts of a row must stand in the order of
        // kAllLevels.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Paragraph(c.element, kAllLevels[i]), c.expected[i])
                << c.element << " at " << LevelName(kAllLevels[i]);
        }
    }
}

TEST(ParagraphTest, LineBreaksStayPageBreaksGo) {
    const LevelCase cases[] = {
        {"<p class=MsoNormal>One<br style='mso-special-character:line-break'>\r\nTwo</p>",
         kApproximate, "<p>One<br> Two</p>"},
        {"<p class=MsoNormal>One<BR>Two</p>", kClean, "<p>One<br>Two</p>"},
        // A page break goes, but a browser broke the line there: the words on its two sides
        // stay apart («OneTwo» was one word), and where it stands by no word it leaves nothing.
        {"<p class=MsoNormal>One<br clear=all style='page-break-before:always'>Two</p>",
         kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal>One<br style='page-break-before:always'>Two</p>", kMaximum,
         "<p>One Two</p>"},
        {"<p class=MsoNormal>One<br clear=ALL>Two</p>", kClean, "<p>One Two</p>"},
        {"<p class=MsoNormal><b>One</b><br clear=all><b>Two</b></p>", kClean,
         "<p><b>One</b> <b>Two</b></p>"},
        {"<p class=MsoNormal>One <br clear=all> Two</p>", kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal>Title<span><br clear=all style='page-break-before:always'></span>"
         "</p>",
         kClean, "<p>Title</p>"},
        {"<p class=MsoNormal><br clear=all style='page-break-before:always'>Text</p>", kMaximum,
         "<p>Text</p>"},
        // So does a block's start tag that the paragraph loses; a table's tags outside a table and
        // a closing tag that closes nothing break no line in a browser, and glue as before.
        {"<p class=MsoNormal>One<hr>Two</p>", kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal>One<DD>Two</p>", kClean, "<p>One Two</p>"},
        {"<p class=MsoNormal>One<td>Two</p>", kApproximate, "<p>OneTwo</p>"},
        {"<p class=MsoNormal>One</pre>Two</p>", kApproximate, "<p>OneTwo</p>"},
        {"<p class=MsoNormal><br>Two</p>", kApproximate, "<p><br>Two</p>"},
        {"<p class=MsoNormal>One<br></p>", kApproximate, "<p>One<br></p>"},
        {"<p class=MsoNormal>One<br><br>Two</p>", kMaximum, "<p>One<br><br>Two</p>"},
        {"<p class=MsoNormal>One</br>Two</p>", kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal><b>Title<br></b><br>Text</p>", kClean,
         "<p><b>Title<br></b><br>Text</p>"},
        // A paragraph of line breaks alone (Word's empty line) holds no text: it goes like any
        // empty one, but its line breaks stay, as its bookmarks do.
        {"<p class=MsoNormal><br><br></p>", kApproximate, "<br><br>"},
        {"<p class=MsoNormal><span style='x'><br style='mso-special-character:line-break'>"
         "<![if !supportLineBreakNewLine]><br style='mso-special-character:line-break'>"
         "<![endif]><o:p></o:p></span></p>",
         kMaximum, "<p><br><br>&nbsp;</p>"},
        {"<p class=MsoNormal><a name=A></a><br></p>", kClean, "<a name=A></a><br>"},
        {"<p class=MsoNormal><br clear=all style='page-break-before:always'></p>", kApproximate,
         ""},
        // Pictures set one under another stay so; page breaks between them still go.
        {"<p class=MsoNormal><img src=\"a.gif\"><br><IMG SRC=\"b.gif\"></p>", kApproximate,
         "<p><img src=\"a.gif\">\r\n<br><img src=\"b.gif\">\r\n</p>"},
        {"<p class=MsoNormal><a href=x><br><img src=\"a.gif\"></a><br clear=all></p>", kClean,
         "<a href=x><br><img src=\"a.gif\">\r\n</a>"},
        // A span that holds line breaks is no empty span.
        {"<p class=MsoNormal>One<span style='color:red'><br><br></span>Two</p>", kApproximate,
         "<p>One<span style='color:red'><br><br></span>Two</p>"},
        {"<p class=MsoNormal>One<span style='color:red'> </span>Two</p>", kApproximate,
         "<p>One Two</p>"},
        // A break written as an empty element: the scanner names "<br/>" "br/", and a tag
        // without a rule writes nothing, which glued the words around it.
        {"<p class=MsoNormal>One<br/>Two</p>", kApproximate, "<p>One<br>Two</p>"},
        {"<p class=MsoNormal>One<br />Two</p>", kClean, "<p>One<br>Two</p>"},
        {"<p class=MsoNormal>One<BR/>Two</p>", kMaximum, "<p>One<br>Two</p>"},
        {"<p class=MsoNormal>One<br style='mso-special-character:line-break' />Two</p>",
         kApproximate, "<p>One<br>Two</p>"},
        {"<p class=MsoNormal>One<br clear=all style='page-break-before:always'/>Two</p>",
         kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal>One</br/>Two</p>", kApproximate, "<p>One Two</p>"},
        {"<p class=MsoNormal><img src=\"a.gif\"><br/><img src=\"b.gif\"></p>", kApproximate,
         "<p><img src=\"a.gif\">\r\n<br><img src=\"b.gif\">\r\n</p>"},
        {"<p class=MsoNormal><br/><BR /></p>", kApproximate, "<br><br>"},
    };
    ExpectParagraphs(cases);
}

// Both tags are written in lower case and without attributes, whatever the level.
TEST(ParagraphTest, StrongAndEmphasisStay) {
    const LevelCase cases[] = {
        {"<p class=MsoNormal><strong>Strong</strong> and <em>em</em></p>", kClean,
         "<p><strong>Strong</strong> and <em>em</em></p>"},
        {"<p class=MsoNormal><STRONG style='x'>S</STRONG><EM class=y>e</EM></p>", kMaximum,
         "<p><strong>S</strong><em>e</em></p>"},
        // Only bold and italic runs merge.
        {"<p class=MsoNormal><strong>a</strong><strong>b</strong><em>c</em><em>d</em></p>",
         kApproximate, "<p><strong>a</strong><strong>b</strong><em>c</em><em>d</em></p>"},
        {"<p class=MsoNormal><b>a</b><b>b</b></p>", kApproximate, "<p><b>ab</b></p>"},
        // Other tags without a row still go.
        {"<p class=MsoNormal><strike>a</strike><ins>b</ins></p>", kApproximate, "<p>ab</p>"},
    };
    ExpectParagraphs(cases);
}

// A named anchor is a target for links elsewhere, so it has to survive even where its paragraph is
// removed. At Maximum the paragraph stays, with the anchor placed ahead of the &nbsp;.
TEST(ParagraphTest, BookmarksOutliveEmptyParagraphs) {
    // Formatting inside the anchor goes, and an anchor left open gets its "</a>". Tag and
    // attribute names are lowered but values keep their case, as in _Ref1, because links must
    // still match them.
    const LevelCase cases[] = {
        {"<p class=MsoNormal><a name=\"_Toc1\"><b><o:p>&nbsp;</o:p></b></a></p>", kApproximate,
         "<a name=\"_Toc1\"></a>"},
        {"<p class=MsoNormal><a name=\"_Toc1\"><b><o:p>&nbsp;</o:p></b></a></p>", kMaximum,
         "<p><a name=\"_Toc1\"></a>&nbsp;</p>"},
        {"<p class=MsoNormal><a name=\"_Toc1\"><b><o:p>&nbsp;</o:p></b></a></p>", kClean,
         "<a name=\"_Toc1\"></a>"},
        {"<p><a name=A></a><A NAME=_Ref2><o:p></o:p></A></p>", kApproximate,
         "<a name=A></a><a name=_Ref2></a>"},
        {"<p><A HREF=x.htm NAME=_Ref1></A>&nbsp;</p>", kClean, "<a href=x.htm name=_Ref1></a>"},
        {"<p><a name=Open><o:p></o:p></p>", kApproximate, "<a name=Open></a>"},
        // Links without a name, and names that are no attribute, go with the paragraph.
        {"<p><a href=\"#x\"></a></p>", kApproximate, ""},
        {"<p><a href=\"#x\"></a></p>", kMaximum, "<p>&nbsp;</p>"},
        {"<p><a xname=y></a><abbr name=z></abbr></p>", kApproximate, ""},
        {"<p class=MsoNormal><o:p>&nbsp;</o:p></p>", kApproximate, ""},
    };
    ExpectParagraphs(cases);
}

// A blank between two tags may be all that divides two words, so it cannot be dropped like the
// blanks at either end of the paragraph.
TEST(ParagraphTest, BlanksThatSeparateWordsStay) {
    // A run of blanks shrinks to one, while an &nbsp; between words stays as it is. Blanks and
    // &nbsp; at the edges go. In the last row "One" and "two" remain two b runs because a blank
    // stands between them, whereas the touching i runs merge into "xy".
    const std::pair<const char*, const char*> cases[] = {
        {"<p><b>A</b> <i>B</i></p>", "<p><b>A</b> <i>B</i></p>"},
        {"<p><b>A</b>  <i>B</i></p>", "<p><b>A</b> <i>B</i></p>"},
        {"<p><b>A</b>   <i>B</i></p>", "<p><b>A</b> <i>B</i></p>"},
        {"<p><b>A</b>&nbsp;<i>B</i></p>", "<p><b>A</b>&nbsp;<i>B</i></p>"},
        {"<p> <b>A</b></p>", "<p><b>A</b></p>"},
        {"<p><b>A</b> </p>", "<p><b>A</b></p>"},
        {"<p>&nbsp;<b>A</b> &nbsp;<o:p></o:p></p>", "<p><b>A</b></p>"},
        {"<p><span lang=EN>Carlos</span> <span lang=EN>Castaneda</span></p>",
         "<p>Carlos Castaneda</p>"},
        {"<p>a<span style='color:red'> </span>b</p>", "<p>a b</p>"},
        {"<p class=msonormal align=center><b>One</b> <b>two</b> <i>x</i><i>y</i></p>",
         "<p align=center><b>One</b> <b>two</b> <i>xy</i></p>"},
    };
    for (const auto& [element, expected] : cases)
        EXPECT_EQ(Paragraph(element, kApproximate), expected) << element;
}

// The defaults have to come from a style rule in the head, which OptimizeBody is not given here,
// so this test passes a whole document text.
TEST(ParagraphTest, MaximumKeepsTheParagraphStyle) {
    // With the head's defaults written as "font-size:12.0pt" and "font-family:Arial".
    const std::string body =
        "<p class=msonormal style='text-align:center'><span "
        "style='font-size:14.0pt;font-family:Arial'>Title"
        "</span></p></html>";
    std::string text =
        "<style>p.MsoNormal {font-size:12.0pt;font-family:Arial}</style><body>" + body;
    const std::string result = testing::OptimizeDocumentText(text, kMaximum);
    // Searching for the body part leaves the rest of the output open. The size stays because
    // 14.0pt differs from the head's 12.0pt, and the font name comes out in lower case.
    EXPECT_NE(result.find("<body>\r\n<p style='text-align:center'><span "
                          "style='font-size:14.0pt;font-family:arial'>"
                          "Title</span></p>\r\n</html>"),
              std::string::npos)
        << result;
}

// Pictures are rewritten at their place in the paragraph, so a link around one still encloses it
// and their order holds.
TEST(ParagraphTest, PicturesStayInTheirParagraphs) {
    const char* twoPictures =
        "<p><a href=\"Big.htm\"><img src=\"a.gif\"></a><span><IMG SRC=\"B.gif\"></span></p>";
    // With no text beside them, the pictures each end in a line break. The span has no style to
    // keep and goes, and the values Big.htm and B.gif keep their capitals.
    EXPECT_EQ(Paragraph(twoPictures, kApproximate),
              "<p><a href=\"Big.htm\"><img src=\"a.gif\">\r\n</a><img src=\"B.gif\">\r\n</p>");
    // Clean leaves out the p tags around pictures alone but keeps the link.
    EXPECT_EQ(Paragraph(twoPictures, kClean),
              "<a href=\"Big.htm\"><img src=\"a.gif\">\r\n</a><img src=\"B.gif\">\r\n");
    // An &nbsp; next to a lone picture does not make the paragraph text, and it is not written.
    EXPECT_EQ(Paragraph("<p>&nbsp;<img width=5 src=\"a.gif\"></p>", kMaximum),
              "<p><img src=\"a.gif\" width=5>\r\n</p>");
    // Beside text the picture gets no line break, as that would show up as a blank inside the
    // word.
    EXPECT_EQ(Paragraph("<p>H<img src=\"a.gif\">O</p>", kApproximate),
              "<p>H<img src=\"a.gif\">O</p>");
    // The x behind the span is enough to make this a text paragraph, so the picture inside the
    // coloured span has no line break either.
    EXPECT_EQ(Paragraph("<p><span style='color:red'><img src=\"a.gif\"></span>x</p>", kApproximate),
              "<p><span style='color:red'><img src=\"a.gif\"></span>x</p>");
    // The img tag decides the kind of the paragraph, yet without a source nothing is written for
    // it, which leaves an empty pair of p tags.
    EXPECT_EQ(Paragraph("<p><img width=3></p>", kApproximate), "<p></p>");
}

// A "<" begins a tag only before an ASCII letter, "/", "!" or "?"; any other is text, and its
// words count as visible.
TEST(ParagraphTest, ALessThanThatBeginsNoTagIsText) {
    for (const FormattingLevel level : kAllLevels) {
        EXPECT_EQ(Paragraph("<p class=MsoNormal>if a < b then c</p>", level),
                  "<p>if a < b then c</p>")
            << LevelName(level);
    }
    const LevelCase cases[] = {
        {"<p class=MsoNormal>1<2, 3<=4, x<\xE0, y<\t!</p>", kApproximate,
         "<p>1<2, 3<=4, x<\xE0, y<\t!</p>"},
        // One that a tag follows is written "&lt;": should the tag go, it would begin one with
        // the text behind it (found by writing a page's "&lt;" bare: «<</span><span>div»).
        {"<p class=MsoNormal>a <</p>", kClean, "<p>a &lt;</p>"},
        {"<p class=MsoNormal>a <<span lang=EN>b</span></p>", kClean, "<p>a &lt;b</p>"},
        {"<p class=MsoNormal>x <<o:p></o:p>/y</p>", kMaximum, "<p>x &lt;/y</p>"},
        {"<p class=MsoNormal>a<b>b</b> < <i>c</i></p>", kMaximum, "<p>a<b>b</b> < <i>c</i></p>"},
        // Tricky: the paragraph's only text is the "<", which made it an empty paragraph that
        // went, or a picture paragraph that lost it.
        {"<p class=MsoNormal>< b</p>", kApproximate, "<p>< b</p>"},
        {"<p class=MsoNormal><o:p>&nbsp;</o:p><</p>", kApproximate, "<p>&lt;</p>"},
        {"<p class=MsoNormal><img src=\"a.gif\"> < </p>", kApproximate,
         "<p><img src=\"a.gif\"> < </p>"},
        {"<p class=MsoNormal><span style='color:red'>a < b</span></p>", kMaximum,
         "<p><span style='color:red'>a < b</span></p>"},
        // Unchanged: a "<" before a letter, "/", "!" or "?" begins a tag as before.
        {"<p class=MsoNormal>a<x>b<!x>c<?x?>d</p>", kApproximate, "<p>abcd</p>"},
    };
    ExpectParagraphs(cases);
    const std::pair<const char*, ParagraphKind> kinds[] = {
        {"<p>< </p>", ParagraphKind::Text},
        {"<p>&nbsp;<img src=a><</p>", ParagraphKind::Text},
        {"<p><x y></p>", ParagraphKind::Empty},
    };
    for (const auto& [element, kind] : kinds)
        EXPECT_EQ(ClassifyParagraph(element), kind) << element;
}

// A paragraph is read to its own end, the "</p>" the paragraph rule cut it at: its kind, its
// visible text, its picture walk and its text walk cover the whole element.
TEST(ParagraphTest, AParagraphIsReadToItsOwnEnd) {
    const LevelCase cases[] = {
        // Found by mutating real documents: the picture paragraph was read only up to its first
        // "</p", so "</pre" lost every picture and every word after it.
        {"<p class=MsoNormal><img src=\"a.gif\"></pre><img src=\"b.gif\"></p>", kApproximate,
         "<p><img src=\"a.gif\">\r\n<img src=\"b.gif\">\r\n</p>"},
        {"<p class=MsoNormal><img src=\"a.gif\"></pre>Caption</p>", kApproximate,
         "<p><img src=\"a.gif\">Caption</p>"},
        {"<p class=MsoNormal><img src=\"a.gif\"></param><img src=\"b.gif\"></p>", kClean,
         "<img src=\"a.gif\">\r\n<img src=\"b.gif\">\r\n"},
        {"<p class=MsoNormal><o:p></o:p></PRE><a name=x></a></p>", kApproximate, "<a name=x></a>"},
        // A closing tag in capitals inside it ended the text walk, and the text after it went.
        {"<p class=MsoNormal>one</P>two</p>", kApproximate, "<p>one</p>two</p>"},
        {"<p class=MsoNormal>one</P></p>", kMaximum, "<p>one</p>"},
        // Unchanged: a paragraph without such a tag inside.
        {"<p class=MsoNormal><img src=\"a.gif\"><img src=\"b.gif\"></p>", kApproximate,
         "<p><img src=\"a.gif\">\r\n<img src=\"b.gif\">\r\n</p>"},
    };
    ExpectParagraphs(cases);
    // A wrapped closing tag is the paragraph's end: the picture after it stands on its own.
    EXPECT_EQ(OptimizeBody("<p class=MsoNormal><img src=\"a.gif\"></p\r\n><img src=\"b.gif\"></p>"
                           "</html>",
                           kApproximate),
              "<p><img src=\"a.gif\">\r\n</p>\r\n<img src=\"b.gif\">\r\n</html>");
    const std::pair<const char*, ParagraphKind> kinds[] = {
        {"<p><img src=a></pre>Caption</p>", ParagraphKind::Text},
        {"<p><o:p></o:p></param><img src=b></p>", ParagraphKind::Image},
        {"<p>&nbsp;</PRE>&nbsp;</p>", ParagraphKind::Text},
    };
    for (const auto& [element, kind] : kinds)
        EXPECT_EQ(ClassifyParagraph(element), kind) << element;
}

TEST(ParagraphTest, UnterminatedTagsEndTheWalk) {
    EXPECT_EQ(Paragraph("<p>a<b</p>", kApproximate), "<p>a");
}

}  // namespace
}  // namespace sapwick
