// The markup a result should not hold, read as validators and browsers read it.
#include "sapwick/verify/markup_faults.h"

#include <gtest/gtest.h>

namespace sapwick::verify {
namespace {

// Only the name is searched for a colon, and it ends at white space, a tab included, so "<p
// a:b=c>" is not listed. Closing and self-closing tags are listed too, each with its full text as
// written.
TEST(MarkupFaultsTest, NamespaceTagsAreThoseWhoseNameHoldsAColon) {
    EXPECT_EQ(NamespaceTags("<o:p></o:p><st1:place w:st=\"on\">x</st1:place><w:Sdt/><p a:b=c>"),
              (std::vector<std::string>{"<o:p>", "</o:p>", "<st1:place w:st=\"on\">",
                                        "</st1:place>", "<w:Sdt/>"}));
    // A colon in an attribute, in a comment or behind a "<" that begins no tag is none.
    EXPECT_EQ(NamespaceTags("<p style='a:b'><!-- <o:p> --><b\tx:y=1>< o:p>"),
              std::vector<std::string>{});
    EXPECT_EQ(NamespaceTags("<?xml:namespace prefix = o />"),
              std::vector<std::string>{"<?xml:namespace prefix = o />"});
}

// The conditional comment goes as a whole, its "<![endif]" included. "<![if !vml]>" stands outside
// a comment and is listed although its name holds no colon.
TEST(MarkupFaultsTest, OfficeTagsAreNamespaceTagsAndDownlevelOnesOutsideComments) {
    const std::string body =
        "<p>a<o:p></o:p></p><!--[if gte vml 1]><v:shape></v:shape><![endif]--><![if !vml]>"
        "<V:SHAPE><p>";
    EXPECT_EQ(OfficeTags(body),
              (std::vector<std::string>{"<o:p>", "</o:p>", "<![if !vml]>", "<V:SHAPE>"}));
}

TEST(MarkupFaultsTest, AClosingSpanClosesTheLatestOpenSpan) {
    // Only closings without an open span count: two spans closed three times give 1, and a span
    // left open gives 0. A name that merely starts with "span" neither opens nor closes one.
    const std::pair<const char*, std::size_t> cases[] = {
        {"<span>a</span>", 0},
        {"a</span>", 1},
        {"<span><span>a</span></span></span>", 1},
        {"</span><span>a</span\r\n>", 1},
        {"<SPAN style='x'>a</Span>", 0},
        {"<spanx>a</span>", 1},
        {"<!-- <span> -->a</span>", 1},
        {"<span>a</spanx>", 0},
    };
    for (const auto& [body, stray] : cases)
        EXPECT_EQ(StrayClosingSpans(body), stray) << body;
}

TEST(MarkupFaultsTest, LoneOpeningsBeginNoTag) {
    // The five stand before a space, "=", a digit, a byte that is no ASCII letter, and the end of
    // the text.
    EXPECT_EQ(LoneOpenings("if a < b and c <= d, 1<2, x<\xE0, end <"), 5u);
    EXPECT_EQ(LoneOpenings("<p>a</p><!x><?y><title title='a < b'>"), 0u);
    EXPECT_EQ(LoneOpenings("<!-- a < b -->"), 0u);
}

// The element is returned with both its tags and its line breaks as written, because the corpus
// figures compare the sheets of two passes byte for byte.
TEST(MarkupFaultsTest, StyleSheetIsTheHeadsFirstStyleElement) {
    EXPECT_EQ(StyleSheetOf("<head><STYLE TYPE=\"text/css\">\r\np {x}\r\n</style>\r\n</head><body>"),
              "<STYLE TYPE=\"text/css\">\r\np {x}\r\n</style>");
    EXPECT_EQ(StyleSheetOf("<head><title>T</title></head><body><style>p {}</style>"), "");
    // Without its closing tag the element counts as no style sheet.
    EXPECT_EQ(StyleSheetOf("<head><style>p {x}</head><body>"), "");
}

}  // namespace
}  // namespace sapwick::verify
