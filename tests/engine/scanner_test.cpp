#include "scanner.h"

#include <gtest/gtest.h>

#include <tuple>

namespace sapwick {
namespace {

TEST(SplitNextTagTest, CutsBeforeTagNameAndRest) {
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
        {"<br/>", "", "<br/>", "br/", ""},
        {"<..>", "", "<..>", "..", ""},
        {"<o:p>", "", "<o:p>", "o", ""},
        {"</o:p>", "", "</o:p>", "/o", ""},
        {"<o:p class=x>", "", "<o:p class=x>", "o", ""},
        {"<p style='a:b'>", "", "<p style='a:b'>", "p", ""},
        {"<v:shape id=x>", "", "<v:shape id=x>", "v", ""},
        {"<!--[if gte mso 9]>", "", "<!--[if gte mso 9]>", "!", ""},
        {"<![endif]>", "", "<![endif]>", "!", ""},
        {"<a title='x>y'>", "", "<a title='x>", "a", "y'>"},
        {"x>y", "", "x>", "", "y"},
        {"ab<cd", "ab", "", "", "<cd"},
        {"<>", "", "<>", "", ""},
        {"< p>", "", "< p>", "", ""},
        {"<:x>", "", "<:x>", "", ""},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.rest;
        const TagSplit split = SplitNextTag(rest);
        EXPECT_EQ(split.before, c.before) << c.rest;
        EXPECT_EQ(split.tag, c.tag) << c.rest;
        EXPECT_EQ(split.name, c.name) << c.rest;
        EXPECT_EQ(rest, c.after) << c.rest;
    }
}

TEST(ElementContentTest, TakesTheWholeFirstElement) {
    EXPECT_EQ(ElementContent("<head><title>T</title></head>", "title"), "<title>T</title>");
    EXPECT_EQ(ElementContent("<head><title>T</head>", "title"), "");
    EXPECT_EQ(ElementContent("<title>T</title", "title"), "<title>T</title");
}

TEST(AttributeTokenTest, EndsAtABlankBeforeAnything) {
    const char* tag = "<td width=200 valign=top>";
    EXPECT_EQ(AttributeToken(tag, "width"), "width=200");
    EXPECT_EQ(AttributeToken(tag, "valign"), "valign=top");
    EXPECT_EQ(AttributeToken(tag, "bgcolor"), "");
    EXPECT_EQ(AttributeToken("<body lang=RU bgcolor=white", "bgcolor"), "");
    EXPECT_EQ(AttributeToken("<body lang=RU bgcolor=white>", "bgcolor"), "bgcolor=white");
    EXPECT_EQ(AttributeToken("<a b=x> c", "b="), "b=x>");
}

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
    EXPECT_EQ(StyleProperty("color:red'", "color"), "color:red");
    EXPECT_EQ(StyleProperty(style, "color"), "");
}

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
