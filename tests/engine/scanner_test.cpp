/*
 * Pins down, with short literal inputs, how raw HTML text is cut up: where a tag begins, where its
 * name and the tag itself end, and which piece of it a lookup of an attribute or a style property
 * yields. The tests share no state, so they can run in any order. Lookups that find nothing usable
 * are expected to give empty text, and position searches npos. Many rows fix behaviour on
 * malformed input, such as a missing ">", because callers meet it in real pages.
 */
#include "scanner.h"

#include <gtest/gtest.h>

#include <tuple>

namespace sapwick {
namespace {

// The split hands back three pieces and moves the caller's view past the tag: "ab<p class=x>cd"
// gives "ab", the tag and "p", and leaves "cd" to go on with. A closing tag keeps its slash in the
// name ("/p"), case is kept ("TD"), and a name starting with "!" is just "!". The tag ends at the
// first ">", even inside a quoted value, so "<a title='x>y'>" leaves "y'>" behind.
TEST(SplitCompleteTagTest, CutsBeforeTagNameAndRest) {
    struct Case {
        const char* rest;
        const char* before;
        const char* tag;
        const char* name;
        const char* after;
    };
    const Case cases[] = {
        {"ab<p class=x>cd", "ab", "<p class=x>", "p", "cd"},
        {"</p>", "", "</p>", "/p", ""},
        {"<TD>", "", "<TD>", "TD", ""},
        {"<br/>", "", "<br/>", "br", ""},
        {"<o:p>", "", "<o:p>", "o:p", ""},
        {"</o:p>", "", "</o:p>", "/o:p", ""},
        {"<o:p class=x>", "", "<o:p class=x>", "o:p", ""},
        {"<p style='a:b'>", "", "<p style='a:b'>", "p", ""},
        {"<v:shape id=x>", "", "<v:shape id=x>", "v:shape", ""},
        {"<div\talign=center>", "", "<div\talign=center>", "div", ""},
        {"</span\r\n>", "", "</span\r\n>", "/span", ""},
        {"<!--[if gte mso 9]>", "", "<!--[if gte mso 9]>", "!", ""},
        {"<![endif]>", "", "<![endif]>", "!", ""},
        {"<?xml version=1?>", "", "<?xml version=1?>", "?xml", ""},
        {"<a title='x>y'>", "", "<a title='x>", "a", "y'>"},
        // A "<" that begins no tag is text of the run in front of the next tag.
        {"if a < b then<b>c", "if a < b then", "<b>", "b", "c"},
        {"1<2 and 3<=4<i>", "1<2 and 3<=4", "<i>", "i", ""},
        {"x<\xE0>y<u>", "x<\xE0>y", "<u>", "u", ""},
    };
    for (const Case& c : cases) {
        // The call changes this view, so it is a copy and c.rest still holds the whole input for
        // the failure messages.
        std::string_view rest = c.rest;
        TagSplit split;
        ASSERT_TRUE(SplitCompleteTag(rest, split)) << c.rest;
        EXPECT_EQ(split.before, c.before) << c.rest;
        EXPECT_EQ(split.tag, c.tag) << c.rest;
        EXPECT_EQ(split.name, c.name) << c.rest;
        EXPECT_EQ(rest, c.after) << c.rest;
    }
    // No "<" that begins a tag, or none with a ">" after it: nothing is cut.
    for (const char* text : {"x>y", "ab<cd", "<>", "< p>", "<:x>", "<..>", "a <", "<=>"}) {
        // A failed split must leave the view as it was, so that the caller still has the whole
        // remaining text. "ab<cd" does begin a tag, but no ">" ends it, so even the "ab" is not
        // cut off.
        std::string_view rest = text;
        TagSplit split;
        EXPECT_FALSE(SplitCompleteTag(rest, split)) << text;
        EXPECT_EQ(rest, text);
    }
}

// Only the byte after "<" decides. It must be an ASCII letter, so a byte such as \xE0 makes the
// "<" plain text, and so does the end of the input.
TEST(TagScannerTest, ALessThanBeginsATagBeforeALetterSlashBangOrQuestionMark) {
    const std::pair<const char*, bool> cases[] = {
        {"<p", true},   {"<Z", true},  {"</", true},  {"<!", true},  {"<?", true},
        {"< p", false}, {"<2", false}, {"<=", false}, {"<<", false}, {"<\xE0", false},
        {"<\t", false}, {"<:", false}, {"<", false},  {"<.", false}, {"<>", false},
    };
    for (const auto& [text, begins] : cases)
        EXPECT_EQ(BeginsTagAt(text, 0), begins) << text;
    // The "<" at 2 is followed by a blank and passed over; the one at 6 stands before "b".
    EXPECT_EQ(FindTagStart("1 < 2 <b>"), 6u);
    EXPECT_EQ(FindTagStart("a <", 0), std::string_view::npos);
}

TEST(TagScannerTest, ATagNameEndsAtABlankSlashOrGreaterThan) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p class=x>", "p"},
        {"<div\talign=center>", "div"},
        {"<br/>", "br"},
        {"<span\r\nstyle=x>", "span"},
        {"<td\fx>", "td"},
        {"<o:p>", "o:p"},
        {"<st1:place w:st=on>", "st1:place"},
        {"<x", "x"},
        {"<a=b>", "a=b"},
    };
    for (const auto& [tag, name] : cases) {
        const std::string_view text = tag;
        // TagNameEnd returns a position in the whole text, not a length, hence the "- 1": for
        // "<br/>" it gives 3, and the name is 2 long.
        EXPECT_EQ(text.substr(1, TagNameEnd(text, 1) - 1), name) << tag;
    }
    // The start passed is past the slash, at 2; the name "span" fills 2 to 5, so the end is 6, at
    // the "\r".
    EXPECT_EQ(TagNameEnd("</span\r\n>", 2), 6u);
}

// Only spaces, tabs and line breaks standing directly between a closing tag's name and its ">" are
// removed. Text after the name, an opening tag, a missing name or a form feed leaves the tag
// untouched, although a form feed does end a name in the test above.
TEST(TagScannerTest, AClosingTagWrappedBeforeItsEndIsUnwrapped) {
    const std::pair<const char*, const char*> cases[] = {
        {"</span\r\n>", "</span>"}, {"</td \t>", "</td>"},      {"</p\n>", "</p>"},
        {"</span>", "</span>"},     {"</span x>", "</span x>"}, {"<span >", "<span >"},
        {"</ >", "</ >"},           {"</br/ >", "</br/ >"},     {"</p \f>", "</p \f>"},
    };
    for (const auto& [tag, unwrapped] : cases) {
        std::string text = tag;
        UnwrapClosingTag(text);
        EXPECT_EQ(text, unwrapped) << tag;
    }
    // The result is one past the ">", which stands at 7. In the next two calls the name goes on
    // ("pre"), or the ">" never comes, and both give npos.
    EXPECT_EQ(ClosingTagEnd("a</p \r\n>b", 1, 1), 8u);
    EXPECT_EQ(ClosingTagEnd("a</pre>", 1, 1), std::string_view::npos);
    EXPECT_EQ(ClosingTagEnd("a</p ", 1, 1), std::string_view::npos);
}

// The result includes the element's own tags. Without a closing tag there is no element, yet a
// closing tag that lacks only its ">" still counts and the text runs to the end.
TEST(ElementContentTest, TakesTheWholeFirstElement) {
    EXPECT_EQ(ElementContent("<head><title>T</title></head>", "title"), "<title>T</title>");
    EXPECT_EQ(ElementContent("<head><title>T</head>", "title"), "");
    EXPECT_EQ(ElementContent("<title>T</title", "title"), "<title>T</title");
}

// A blank ends the token before a ">" is considered, even a blank beyond the tag: "<a b=x> c"
// gives "b=x>". With no blank after it the token stops at the ">", and with neither it is empty.
TEST(AttributeTokenTest, EndsAtABlankBeforeAnything) {
    const char* tag = "<td width=200 valign=top>";
    EXPECT_EQ(AttributeToken(tag, "width"), "width=200");
    EXPECT_EQ(AttributeToken(tag, "valign"), "valign=top");
    EXPECT_EQ(AttributeToken(tag, "bgcolor"), "");
    EXPECT_EQ(AttributeToken("<body lang=RU bgcolor=white", "bgcolor"), "");
    EXPECT_EQ(AttributeToken("<body lang=RU bgcolor=white>", "bgcolor"), "bgcolor=white");
    EXPECT_EQ(AttributeToken("<a b=x> c", "b="), "b=x>");
}

// Stricter than the lookup above: the name needs white space before it and "=" directly after it,
// so "height" inside a style value or "width" inside "xwidth" is no match. The search goes on past
// such a hit, as the row with both a style height and a real one shows. A value that nothing ends
// gives empty text.
TEST(TagAttributeTokenTest, NamesCountOnlyAsAttributes) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<td width=200 valign=top>", "width", "width=200"},
        {"<td width=200 valign=top>", "valign", "valign=top"},
        {"<tr style='height:18.0pt'>", "height", ""},
        {"<tr style='height:9pt' height=12>", "height", "height=12"},
        {"<td\twidth=5>", "width", "width=5"},
        {"<td\r\nwidth=5>", "width", "width=5"},
        {"<td\nwidth=5>", "width", "width=5"},
        {"<td width =5>", "width", ""},
        {"<td xwidth=5>", "width", ""},
        {"<td width>", "width", ""},
        {"<td width=", "width", ""},
        {"width=5>", "width", ""},
        {"<body lang=RU bgcolor=white", "bgcolor", ""},
        {"<td bgcolor=red width=\"50%\" style='x'>", "width", "width=\"50%\""},
        // A value ends at a line break or tab too, where Word wrapped the tag, not only at a
        // blank: else it runs on into the next attribute.
        {"<td width=50\tvalign=top>", "width", "width=50"},
        {"<body bgcolor=white\r\nbackground=a.gif>", "bgcolor", "bgcolor=white"},
        {"<img src=a_files/image001.gif\nwidth=3>", "src", "src=a_files/image001.gif"},
    };
    for (const auto& [tag, name, token] : cases)
        EXPECT_EQ(TagAttributeToken(tag, name), token) << tag << " " << name;
}

TEST(StylePropertyTest, EndsAtSemicolonThenApostropheThenTheEnd) {
    const char* style = "margin:0cm; font-size:12.0pt; font-family:Arial";
    EXPECT_EQ(StyleProperty(style, "font-size"), "font-size:12.0pt");
    EXPECT_EQ(StyleProperty(style, "font-family"), "font-family:Arial");
    // The apostrophe is the quote closing the style attribute, so it stays out of the value.
    EXPECT_EQ(StyleProperty("color:red'", "color"), "color:red");
    EXPECT_EQ(StyleProperty(style, "color"), "");
}

// The default is compared with the declaration including its name, "font-size:12.0pt" and not
// "12.0pt". The first place where the name occurs decides: inside "mso-bidi-font-size" it gives
// Absent, even with a real font-size behind it.
TEST(MatchStylePropertyTest, ComparesTheWholeDeclaration) {
    struct Case {
        const char* style;
        const char* defaultValue;
        StyleMatch match;
        const char* declaration;
    };
    const Case cases[] = {
        {"color:red;font-size:10.0pt'", "font-size:12.0pt", StyleMatch::Different,
         "font-size:10.0pt"},
        {"color:red;font-size:10.0pt'", "font-size:10.0pt", StyleMatch::Default,
         "font-size:10.0pt"},
        {"mso-bidi-font-size:10.0pt;font-size:9.0pt'", "x", StyleMatch::Absent, ""},
        // Without a ";" or "'" after it the declaration is empty: the default "" then.
        {"font-size:9pt", "", StyleMatch::Default, ""},
        {"font-size:9pt", "x", StyleMatch::Different, ""},
        {"color:red", "x", StyleMatch::Absent, ""},
        {"-font-size:1pt;", "x", StyleMatch::Absent, ""},
        {"font-size:1pt;-font-size:2pt;", "x", StyleMatch::Different, "font-size:1pt"},
    };
    for (const Case& c : cases) {
        const StyleDeclaration found = MatchStyleProperty(c.style, "font-size", c.defaultValue);
        EXPECT_EQ(found.match, c.match) << c.style;
        EXPECT_EQ(found.text, c.declaration) << c.style;
    }
}

}  // namespace
}  // namespace sapwick
