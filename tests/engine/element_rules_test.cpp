#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::LevelName;
using testing::OptimizeBody;

constexpr FormattingLevel kMaximum = FormattingLevel::Maximum;
constexpr FormattingLevel kApproximate = FormattingLevel::Approximate;
constexpr FormattingLevel kClean = FormattingLevel::Clean;

// The expected text starts after the rebuilt "<body>\r\n" line, since OptimizeBody cuts off
// everything up to there.
struct RuleCase {
    const char* body;  // "</html>" is added, and stands again at the end of the result
    FormattingLevel level;
    const char* expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. A failure is reported at this one place
// for all tables, so the streamed body and level are what identify the row.
void ExpectRules(const RuleCase* begin, const RuleCase* end) {
    for (const RuleCase* c = begin; c != end; ++c) {
        EXPECT_EQ(OptimizeBody(std::string(c->body) + "</html>", c->level),
                  std::string(c->expected) + "</html>")
            << c->body << " at " << LevelName(c->level);
    }
}

// The first three rows show the levels on one cell: Maximum keeps width, valign=top and the border
// style, Approximate only the border style, Clean none of them. The style shrinks to border:none,
// without its height.
TEST(ElementRulesTest, TablesRowsAndCells) {
    // Attributes come out in a fixed order, so "height=5 rowspan=2" turns into "rowspan=2
    // height=5". Tags left open in the input stay open, and an empty cell gets a paragraph with
    // &nbsp;. The last two rows differ only in the line break after the inner </p>, which Maximum
    // writes and Approximate leaves out.
    const RuleCase cases[] = {
        {"<TD WIDTH=319 VALIGN=TOP STYLE='border:none;height:9pt'>x", kMaximum,
         "<td width=319 valign=top style='border:none'>x"},
        {"<TD WIDTH=319 VALIGN=TOP STYLE='border:none;height:9pt'>x", kApproximate,
         "<td style='border:none'>x"},
        {"<TD WIDTH=319 VALIGN=TOP STYLE='border:none;height:9pt'>x", kClean, "<td>x"},
        {"<td valign=bottom>x", kMaximum, "<td>x"},
        {"<td colspan=2 bgcolor=red>x</td>", kApproximate, "<td colspan=2 bgcolor=red>x</td>\r\n"},
        {"<td colspan=2 bgcolor=red>x</td>", kClean, "<td colspan=2>x</td>\r\n"},
        {"<table border width=5 class=x>", kClean, "<table width=5>\r\n"},
        {"<table border=1 bgcolor=white></table>", kApproximate,
         "<table border=1 bgcolor=white>\r\n</table>\r\n"},
        {"<tr height=5 rowspan=2 style=x>", kMaximum, "<tr rowspan=2 height=5>\r\n"},
        {"<tr height=5 rowspan=2 style=x></tr>", kApproximate, "<tr rowspan=2>\r\n</tr>\r\n"},
        {"<tr><td></td><td width=20></td></tr>", kMaximum,
         "<tr>\r\n<td><p>&nbsp;</p></td>\r\n<td width=20><p>&nbsp;</p></td>\r\n</tr>\r\n"},
        {"<td><p class=x>a</td>", kApproximate, "<td><p>a</p>\r\n</td>\r\n"},
        {"<td><p class=x>&nbsp;</p></td>", kApproximate, "<td><p>&nbsp;</p></td>\r\n"},
        {"<td><p class=x>&nbsp;</p></td>", kMaximum, "<td><p>&nbsp;</p>\r\n</td>\r\n"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
}

// Losing a span would shift the cells of the rows below, so rowspan stays at all three levels
// while width stays only at Maximum. It is written after colspan, whichever came first in the
// source. A rowspan without a value does not count, nor does the one inside mso-rowspan-alt.
TEST(ElementRulesTest, CellsKeepTheirRowSpan) {
    const RuleCase cases[] = {
        {"<td rowspan=2 width=50>x", kApproximate, "<td rowspan=2>x"},
        {"<td rowspan=2 width=50>x", kClean, "<td rowspan=2>x"},
        {"<td rowspan=2 width=50>x", kMaximum, "<td rowspan=2 width=50>x"},
        {"<TD ROWSPAN=3 COLSPAN=2 VALIGN=TOP>x", kMaximum, "<td colspan=2 rowspan=3 valign=top>x"},
        {"<td colspan=2 rowspan=2 bgcolor=red>x", kApproximate,
         "<td colspan=2 rowspan=2 bgcolor=red>x"},
        {"<td style='mso-rowspan-alt:2' rowspan>x", kApproximate, "<td>x"},
        {"<td colspan=2>x", kClean, "<td colspan=2>x"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
}

// Style text is full of words that are also attribute names. In "style='height:9pt' height=12" the
// height is 12, and with the style alone there is none.
TEST(ElementRulesTest, AttributesAreReadOnlyAsAttributes) {
    // A longer name must not match by its tail: of "data-align=right align=center" only center is
    // taken. The equals sign has to follow the name directly, so "width = 20" yields no width.
    const RuleCase cases[] = {
        {"<tr style='height:18.0pt'>", kMaximum, "<tr>\r\n"},
        {"<tr style='height:9pt' height=12>", kMaximum, "<tr height=12>\r\n"},
        {"<tr style='height:9pt' height=12>", kApproximate, "<tr>\r\n"},
        {"<h3 style='text-align:justify'>t</h3>", kMaximum, "<h3>t</h3>\r\n"},
        {"<h3 style='text-align:justify'>t</h3>", kApproximate, "<h3>t</h3>\r\n"},
        {"<h3 style='text-align:justify'>t</h3>", kClean, "<h3>t</h3>\r\n"},
        {"<h3 style='margin-left:6pt;text-align:justify'>t</h3>", kApproximate, "<h3>t</h3>\r\n"},
        {"<table style='border-collapse:collapse'>", kMaximum, "<table>\r\n"},
        {"<table style='border-collapse:collapse' border=1>", kMaximum, "<table border=1>\r\n"},
        {"<table class=MsoTableGrid width=\"100%\" style='width:100.0%'>", kClean,
         "<table width=\"100%\">\r\n"},
        {"<td style='width:5pt;bgcolor:red' width=20>x", kMaximum, "<td width=20>x"},
        {"<td style='x' xvalign=top valign=top>x", kMaximum, "<td valign=top>x"},
        {"<td width = 20>x", kMaximum, "<td>x"},
        {"<div style='text-align:center'>x</div>", kApproximate, "<div>\r\nx</div>\r\n"},
        {"<font style='text-align:right' face=Arial>x</font>", kMaximum, "<div>\r\nx</div>\r\n"},
        {"<p class=MsoNormal style='text-align:center'>x</p>", kApproximate, "<p>x</p>\r\n"},
        {"<p class=MsoNormal style='x' data-align=right align=center>x</p>", kClean,
         "<p align=center>x</p>\r\n"},
        // The cell's border test still looks anywhere in the tag.
        {"<td style='border:none;padding:0'>x", kApproximate, "<td style='border:none'>x"},
        // Attributes that stand as attributes are kept as before.
        {"<h3 align=center style='x'>t</h3>", kApproximate, "<h3 align=center>t</h3>\r\n"},
        {"<td colspan=2 width=20 bgcolor=red>x", kMaximum, "<td colspan=2 width=20 bgcolor=red>x"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
}

TEST(ElementRulesTest, DivisionsHeadingsAndInlineTags) {
    const RuleCase cases[] = {
        {"<div align=center>x</div>", kMaximum, "<div align=center>\r\nx</div>\r\n"},
        {"<div align=center>x</div>", kApproximate, "<div align=center>\r\nx</div>\r\n"},
        {"<div align=center>x</div>", kClean, "x"},
        {"<font face=Arial>x</font>", kMaximum, "<div>\r\nx</div>\r\n"},
        {"<font face=Arial>x</font>", kClean, "x"},
        {"<h2 align=center style='x'>t</h2>", kApproximate, "<h2 align=center>t</h2>\r\n"},
        {"<H1>t</H1>", kClean, "<h1>t</h1>\r\n"},
        {"<h5 class=x>t</h5>", kClean, "<h5 class=x>t</h5>"},
        {"<b style='mso-bidi-font-weight:normal'>x</b>", kApproximate, "<b>x</b>"},
        {"<br clear=all style='page-break-before:always'>", kMaximum, "<br>"},
        {"<ul type=disc><li style=x>a</li></ul>", kApproximate, "<ul><li>a</li></ul>"},
        {"<o:p>x</o:p><v:shape id=a>y</v:shape>", kMaximum, "xy"},
        {"<a href=File.htm>x</a>", kApproximate, "<a href=File.htm>x</a>"},
        {"<A HREF=X.htm NAME=Top>x</A>", kApproximate, "<a href=X.htm name=Top>x</a>"},
        {"<span lang=EN-US>x</span>", kMaximum, "x"},
        {"<span style='color:red'>x</span>", kClean, "<span style='color:red'>x</span>"},
        {"<img width=1 height=2 src=\"a.gif\">", kMaximum,
         "<img src=\"a.gif\" width=1 height=2>\r\n"},
        {"<![if !supportLists]>x<![endif]>", kClean, "x"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
}

// No Office namespace element stays: every start, closing or empty tag whose name holds ":" goes
// at every level, its content where the rules keep content, and the bookmark it carries as an
// empty link.
TEST(ElementRulesTest, NamespaceElementsGoTheirContentAndBookmarksStay) {
    for (const FormattingLevel level : testing::kAllLevels) {
        const RuleCase cases[] = {
            {"<st1:place w:st=on>Moscow</st1:place>", level, "Moscow"},
            {"<w:Sdt ShowingPlcHdr=t><h1>T</h1></w:Sdt>", level, "<h1>T</h1>\r\n"},
            {"<u3:p></u3:p><w:wrap type=none/><w:anchorlock/>", level, ""},
            {"<st1:PersonName ProductID=\"x\" w:st=\"on\">Ivan</st1:PersonName>", level, "Ivan"},
            {"<?xml:namespace prefix = o ns = \"urn:x\" />x", level, "x"},
            {"<m:oMath>a</m:oMath><x:ClientData>b</x:ClientData>", level, "ab"},
            {"<st1:place name=\"Top Left\">x</st1:place>", level, "<a name=\"Top Left\"></a>x"},
            {"<w:bookmark NAME=Here />x", level, "<a name=Here></a>x"},
            // Unchanged: "o" and "v" went before, and a colon outside the name is no prefix.
            {"<o:p>x</o:p><v:shape id=a>y</v:shape>", level, "xy"},
            {"<a href=\"http://x\">x</a>", level, "<a href=\"http://x\">x</a>"},
        };
        ExpectRules(std::begin(cases), std::end(cases));
    }
    const RuleCase paragraphs[] = {
        // Inside paragraphs too: the tags went already, a bookmark is kept now.
        {"<p class=MsoNormal>One <st1:City w:st=on>Kiev</st1:City> two</p>", kApproximate,
         "<p>One Kiev two</p>\r\n"},
        {"<p class=MsoNormal>a<st1:x name=B>b</st1:x></p>", kMaximum,
         "<p>a<a name=B></a>b</p>\r\n"},
        {"<p class=MsoNormal><w:x name=E></w:x><o:p></o:p></p>", kApproximate,
         "<a name=E></a>\r\n"},
        {"<p class=MsoNormal><w:x name=I><img src=\"a.gif\"></w:x></p>", kClean,
         "<a name=I></a><img src=\"a.gif\">\r\n\r\n"},
        // A prefix that is the name of a rule is no such element.
        {"<p class=MsoNormal>a<b:x>b</b:x><p:y>c</p></p>", kApproximate, "<p>abc</p>\r\n"},
    };
    ExpectRules(std::begin(paragraphs), std::end(paragraphs));
}

// Blanks between a closing tag's name and its ">" belong to the tag: «</span\r\n>» is «</span>»
// for every rule, and nothing of it stays in the text.
TEST(ElementRulesTest, AClosingTagWrappedBeforeItsEndIsOneTag) {
    const RuleCase cases[] = {
        // Found by mutation: the pruned span left its ">" as text («one >two»).
        {"<p class=MsoNormal>one<span style='color:red'></span\r\n>two</p>", kApproximate,
         "<p>onetwo</p>\r\n"},
        {"<p class=MsoNormal>one<span lang=EN>two</span\t>three</p>", kMaximum,
         "<p>onetwothree</p>\r\n"},
        {"<p class=MsoNormal><span style='color:red'>red</span \r\n>x</p>", kApproximate,
         "<p><span style='color:red'>red</span>x</p>\r\n"},
        {"<span lang=EN>a</span\r\n>b", kApproximate, "ab"},
        {"<span style='color:red'>a</span\r\n>b", kClean, "<span style='color:red'>a</span>b"},
        {"<table><tr><td>a</td\r\n></tr\t></table\n>", kClean,
         "<table>\r\n<tr>\r\n<td>a</td>\r\n</tr>\r\n</table>\r\n"},
        {"<h2>T</h2\r\n><div align=center>x</div >", kApproximate,
         "<h2>T</h2>\r\n<div align=center>\r\nx</div>\r\n"},
        // A paragraph ends at its closing tag wrapped or not, and so does the cell around it.
        {"<p class=MsoNormal>a</p\r\n>b<p>c</p>", kApproximate, "<p>a</p>\r\nb<p>c</p>\r\n"},
        {"<td><p class=MsoNormal>a</td\r\n><td>b</td>", kApproximate,
         "<td><p>a</p>\r\n</td>\r\n<td>b</td>\r\n"},
        {"<p class=MsoNormal><i>a</i\r\n>b</p>", kClean, "<p><i>a</i>b</p>\r\n"},
        // Unchanged: "</pre" ends no paragraph, and a tag with more than blanks between its name
        // and its ">" stays as it is.
        {"<p class=MsoNormal>a</pre >b</p>", kApproximate, "<p>ab</p>\r\n"},
        {"<table></table x>", kApproximate, "<table>\r\n</table x>\r\n"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
}

// No closing span without its span: the body writes a closing span tag only while a span start
// tag that it wrote before is open, counting those of the paragraphs too.
TEST(ElementRulesTest, AClosingSpanIsWrittenOnlyWhileASpanIsOpen) {
    const RuleCase cases[] = {
        {"a</span>b", kApproximate, "ab"},
        {"<span style='color:red'>a</span>b</span>c", kMaximum,
         "<span style='color:red'>a</span>bc"},
        // A span the paragraph opens stays open after it, up to the closing tag behind a table.
        {"<p class=MsoNormal><span style='color:red'>a<table><tr><td>b</td></tr></table></span>c",
         kApproximate,
         "<p><span style='color:red'>a</p>\r\n<table>\r\n<tr>\r\n<td>b</td>\r\n</tr>\r\n"
         "</table>\r\n</span>c"},
        {"<p class=MsoNormal>a<table><tr><td>b</td></tr></table></span>c", kApproximate,
         "<p>a</p>\r\n<table>\r\n<tr>\r\n<td>b</td>\r\n</tr>\r\n</table>\r\nc"},
        // At Clean no span start tag is written, nor any closing one.
        {"<span style='color:red'>a</span><p class=MsoNormal><span style='color:red'>b</span></p>",
         kClean, "<span style='color:red'>a</span><p>b</p>\r\n"},
        // Unchanged: a dropped span takes its closing tag along where both stand in one chunk.
        {"<span lang=EN>a<span style='color:red'>b</span>c</span>d", kApproximate,
         "a<span style='color:red'>b</span>cd"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
    // Tricky: Word wraps a text box's table in «<span style='mso-ignore:vglayout'>»; the start
    // tag goes, and its closing tag, in a later chunk than the start tag, was left closing
    // nothing (Tidy: "discarding unexpected </span>").
    const std::string text = std::string(10000, 'x');
    const std::string dropped = "<span style='mso-ignore:vglayout'><table><tr><td><p>" + text +
                                "</p></td></tr></table></span><p>b</p>";
    EXPECT_EQ(OptimizeBody(dropped + "</html>", kMaximum),
              "<table>\r\n<tr>\r\n<td><p>" + text +
                  "</p>\r\n</td>\r\n</tr>\r\n</table>\r\n<p>b</p>\r\n</html>");
    const std::string kept = "<span style='color:red'><p>" + text + "</p></span><p>b</p>";
    EXPECT_EQ(OptimizeBody(kept + "</html>", kMaximum),
              "<span style='color:red'><p>" + text + "</p>\r\n</span><p>b</p>\r\n</html>");
}

// A paragraph is closed right before the first block tag inside it, and the </p> that came later
// in the source is dropped. In the first row A gets its own </p>, the table follows, and C is left
// bare.
TEST(ParagraphRuleTest, AParagraphStopsBeforeATableOrAnotherBlock) {
    // Closing tags such as </ul> or </div> end the paragraph as well. A span opened inside it is
    // not repaired: its </span> stays behind the block, where the source had it.
    const RuleCase cases[] = {
        {"<p class=MsoNormal>A<table><tr><td><p class=MsoNormal>B</p></td></tr></table>C</p>",
         kApproximate,
         "<p>A</p>\r\n<table>\r\n<tr>\r\n<td><p>B</p>\r\n</td>\r\n</tr>\r\n</table>\r\nC"},
        {"<P>A<TABLE BORDER=1><TR><TD>B</TD></TR></TABLE></P>", kClean,
         "<p>A</p>\r\n<table border=1>\r\n<tr>\r\n<td>B</td>\r\n</tr>\r\n</table>\r\n"},
        {"<td><p>A<table><tr><td>B</td></tr></table></td>", kApproximate,
         "<td><p>A</p>\r\n<table>\r\n<tr>\r\n<td>B</td>\r\n</tr>\r\n</table>\r\n</td>\r\n"},
        {"<p>A<h3>Title</h3>B</p>", kApproximate, "<p>A</p>\r\n<h3>Title</h3>\r\nB"},
        {"<p>A<div align=center>B</div>C</p>", kMaximum,
         "<p>A</p>\r\n<div align=center>\r\nB</div>\r\nC"},
        {"<div><p>A</div>B</p>", kApproximate, "<div>\r\n<p>A</p>\r\n</div>\r\nB"},
        {"<ul><li><p>one<li>two</ul>", kApproximate, "<ul><li><p>one</p>\r\n<li>two</ul>"},
        {"<p>A<CENTER>B</CENTER></p>", kApproximate, "<p>A</p>\r\n<center>B</center>"},
        {"<p>A<blockquote>B</blockquote></p>", kApproximate,
         "<p>A</p>\r\n<blockquote>B</blockquote>"},
        {"<p>A<h6>B</h6></p>", kApproximate, "<p>A</p>\r\n<h6>B</h6>"},
        {"<p>A<ol><li>B</ol></p>", kApproximate, "<p>A</p>\r\n<ol><li>B</ol>"},
        {"<p>A<dl>B</dl></p>", kApproximate, "<p>A</p>\r\n<dl>B</dl>"},
        {"<p>A</ul>B</p>", kApproximate, "<p>A</p>\r\n</ul>B"},
        // Without any closing tag the paragraph would run to the chunk's end.
        {"<p>A<h1>T</h1>", kApproximate, "<p>A</p>\r\n<h1>T</h1>\r\n"},
        // Paragraph tags change nothing; names that only begin like a block's are none.
        {"<p>A<p>B</p>", kApproximate, "<p>A<p>B</p>\r\n"},
        {"<p>A<tablex>B<divider>C<h7>D<lis>E</p>", kApproximate, "<p>ABCDE</p>\r\n"},
        {"<p>A<span style='color:red'>B<div>C</div></span></p>", kApproximate,
         "<p>A<span style='color:red'>B</p>\r\n<div>\r\nC</div>\r\n</span>"},
        // A block after the paragraph's end, or after the end of its cell, is none of its.
        {"<p>A</p><table>", kApproximate, "<p>A</p>\r\n<table>\r\n"},
        {"<td><p>A</td><div>B</div>", kApproximate,
         "<td><p>A</p>\r\n</td>\r\n<div>\r\nB</div>\r\n"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
    // The whole example, with the body tag and closing tags in capitals.
    const std::string result = testing::OptimizeDocumentText(
        std::string(testing::kTestHead) +
            "<BODY><P>Intro<H3>Title</H3><UL><LI>one<P>two</UL><P>end</BODY>",
        kApproximate);
    // The result still has its head, so the search finds the body line and adds 8, the length of
    // "<body>\r\n". The last paragraph is closed at </BODY>, which itself is not in the result.
    EXPECT_EQ(result.substr(result.find("<body>\r\n") + 8),
              "<p>Intro</p>\r\n<h3>Title</h3>\r\n<ul><li>one<p>two</p>\r\n</ul><p>end</p>\r\n");
}

// The closing cell tag ends the paragraph and is still written after it, in lower case.
TEST(ParagraphRuleTest, ClosingTagsInAnyCaseAndUnclosedParagraphs) {
    const RuleCase cases[] = {
        {"<P CLASS=MsoNormal>Text</P><P>More</P>", kApproximate, "<p>Text</p>\r\n<p>More</p>\r\n"},
        {"<P>a</TD>", kApproximate, "<p>a</p>\r\n</td>\r\n"},
    };
    ExpectRules(std::begin(cases), std::end(cases));
    // Without any closing tag the paragraph runs to the end of the chunk.
    EXPECT_EQ(OptimizeBody("<h1>x</h1><p>abc", kApproximate), "<h1>x</h1>\r\n<p>abc</p>\r\n");
}

}  // namespace
}  // namespace sapwick
