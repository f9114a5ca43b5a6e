// The structure of a body: internal links that find their target, tables, line breaks, and
// tags that carry text cut out of another value.
#include "sapwick/verify/page_structure.h"

#include <gtest/gtest.h>

#include "markup.h"

namespace sapwick::verify {
namespace {

using Links = std::vector<std::string>;

// A target may stand before or after its link, so no link can be judged until the whole body has
// been read for names and ids. Attribute names match in any case, values only letter for letter:
// #_Toc1 does not reach _toc1.
TEST(PageStructureTest, InternalLinksThatFindTheirTarget) {
    struct Case {
        const char* what;
        std::string body;
        // One entry per link that reaches a target, without the "#", so a target linked twice
        // stands twice. The vectors are compared whole, order included; in "each link counts" the
        // two #x give {"x", "x"} and #y, which has no target, leaves nothing.
        Links resolving;
    };
    const Case cases[] = {
        {"a bookmark by name", "<a href=\"#_Toc1\">1</a><a name=\"_Toc1\"></a>", {"_Toc1"}},
        {"the target may stand before the link", "<a name=x></a><a href=#x>x</a>", {"x"}},
        {"any tag by id", "<h2 id='part2'>2</h2><a href='#part2'>", {"part2"}},
        {"names of any case", "<A NAME=\"b\"></A><A HREF=\"#b\"><p ID=c><a hRef=#c>", {"b", "c"}},
        {"each link counts", "<a href=#x><a href=#x><a href=#y><a name=x>", {"x", "x"}},
        {"a name keeps its case", "<a name=\"_toc1\"></a><a href=\"#_Toc1\">", {}},
        {"a name of another tag is no target", "<input name=q><a href=#q>", {}},
        {"no target at all", "<a href=\"#nowhere\">", {}},
        {"links to other pages", "<a href=\"other.htm#x\"><a href=\"x\"><a name=x>", {}},
        {"a name in a comment is no target", "<!-- <a name=x> --><a href=#x>", {}},
        {"a link in a comment is no link", "<a name=x><!--<a href=#x>-->", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadPageStructure(c.body).resolvingLinks, c.resolving) << c.what;
    }
}

// The inner table adds to the same counts as the outer one. Its markup in the comment and the
// longer names tablet, trx and tdx must not be taken for tables, rows or cells.
TEST(PageStructureTest, TablesRowsAndCellsByTheirStartTags) {
    const PageStructure structure = ReadPageStructure(
        "<table border=1><TR><td>a</td><TH>b</th></tr><tr><td>c<table><tr><td>d</td></tr>"
        "</table></td></tr></table><!--<table><tr><td></td></tr></table>--><tablet><trx><tdx>");
    EXPECT_EQ(structure.tables, 2u);
    EXPECT_EQ(structure.rows, 3u);
    // a, b, c and d: a TH is a cell like a TD, and the end tag that does not match it (</th> in
    // upper and lower case mixed) plays no part.
    EXPECT_EQ(structure.cells, 4u);
}

TEST(PageStructureTest, LineBreaksButNotWordsPageAndSectionBreaks) {
    const PageStructure structure = ReadPageStructure(
        "a<br>b<BR>c<br style='mso-special-character:line-break'>d<br/>e</br>"
        "<br clear=all style='page-break-before:always'><BR CLEAR=ALL>"
        "<br style='page-break-before:always'><span style='mso-special-character:line-break;"
        "page-break-before:always'><br></span><!-- <br> --><bro>");
    // Upper case, a line-break style and a closing slash do not hide a break: <br>, <BR>, the
    // styled one and <br/> make four of the five.
    EXPECT_EQ(structure.lineBreaks, 5u);
}

TEST(PageStructureTest, TagsWithTextOfAnotherValue) {
    struct Case {
        std::string tag;  // without its ">"
        bool stray;
    };
    // What gives a tag away is a quote out of place: at the end of a name (height:18.0pt') or of
    // an unquoted value (50'), opened and not closed, or standing where a name should begin. A
    // colon proves nothing, as v:shapes, xml:lang and o:p are proper names.
    const Case cases[] = {
        {"<tr height:18.0pt'", true},
        {"<h3 align:justify'", true},
        {"<h3 align:justify;text-justify:inter-ideograph'", true},
        {"<td width=50'", true},
        {"<a name=\"_Toc1", true},  // a quote that nothing closes
        {"<p \"x\"", true},
        {"<p style='a'b", false},  // a name right after a value is one more attribute
        {"<tr style='height:18.0pt'", false},
        {"<tr style='height:9pt' height=12", false},
        {"<td nowrap valign=top width=50%", false},
        {"<p class=MsoNormal style=\"margin-left:36.0pt;mso-list:l0 level1 lfo1\"", false},
        {"<v:shape id=\"_x0000_i1025\" type=\"#_x0000_t75\" o:ole=\"\"", false},
        {"<img src=\"a b.gif\" v:shapes=\"_x0000_i1025\" /", false},
        {"<br/", false},
        {"<p lang = EN xml:lang=en", false},
        {"<input type=checkbox checked", false},
        {"<st1:place w:st=\"on\"", false},
        {"<o:p", false},
        {"<a\r\nhref=\"#x\"\tname=y", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsStrayText(c.tag), c.stray) << c.tag;
    }
    const PageStructure structure = ReadPageStructure(
        "<tr style='height:18.0pt'><tr height:18.0pt'><h3 align:justify'><!--<p x:y>-->");
    // The second <tr> and the <h3>; the first <tr> has its style in proper quotes.
    EXPECT_EQ(structure.strayTextTags, 2u);
    // The tag is kept without its ">", the same form HoldsStrayText takes.
    EXPECT_EQ(structure.firstStrayTextTag, "<tr height:18.0pt'");
}

TEST(PageStructureTest, AttributesAsTheyStand) {
    AttributeReader reader("<A HREF=\"#x y\" name='z' nowrap width=5 /");
    EXPECT_EQ(reader.TagName(), "A");
    std::vector<std::string> read;
    // One Attribute serves every round, so each is copied into a string before Next fills it
    // again.
    Attribute attribute;
    while (reader.Next(attribute)) {
        // The "=" is put back from hasValue, which tells a bare nowrap from an attribute whose
        // value is empty.
        read.push_back(std::string(attribute.name) + (attribute.hasValue ? "=" : "") +
                       std::string(attribute.value));
    }
    // Names keep their case, values lose their quotes but keep the blank inside them, and the
    // slash at the end is no attribute.
    EXPECT_EQ(read, (std::vector<std::string>{"HREF=#x y", "name=z", "nowrap", "width=5"}));
    EXPECT_FALSE(reader.StrayText());
}

}  // namespace
}  // namespace sapwick::verify
