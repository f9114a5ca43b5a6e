#include "tag_case.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::OptimizeBody;

TEST(LowerTagTest, FileNamesAndLinkTargetsKeepTheirCase) {
    const std::pair<const char*, const char*> cases[] = {
        // Link targets: the first " name=" and the first " id=", found ignoring case.
        {"<a name=\"_Toc256513819\">", "<a name=\"_Toc256513819\">"},
        {"<A NAME=\"_Toc1\">", "<a name=\"_Toc1\">"},
        {"<A NAME=Top HREF=X.htm>", "<a name=Top href=X.htm>"},
        {"<h5 ID=Intro Class=X>", "<h5 id=Intro class=x>"},
        {"<a name='Mixed Case' title=T>", "<a name='Mixed Case' title=t>"},
        {"<a name=A1 name=B2>", "<a name=A1 name=b2>"},
        {"<a href=\"#X\" name=Y id=Z>", "<a href=\"#X\" name=Y id=Z>"},
        // Only a name with a blank before it is a target: not "o:spid=", not "xname=".
        {"<v:shape o:spid=\"_X1\">", "<v:shape o:spid=\"_x1\">"},
        {"<a xname=Y>", "<a xname=y>"},
        {"<a name=>", "<a name=>"},
        // File names, found anywhere (as before).
        {"<img SRC=\"Pic.GIF\" WIDTH=5>", "<img src=\"Pic.GIF\" width=5>"},
        {"<a href=\"File.htm\">", "<a href=\"File.htm\">"},
        {"<A HREF=X.htm>", "<a href=X.htm>"},
        {"<a href=\"unclosed>", "<a href=\"unclosed>"},
        // Every other value is lowered as before.
        {"<st1:place w:st=ON>", "<st1:place w:st=on>"},
        {"<P CLASS=MsoNormal ALIGN=CENTER>", "<p class=msonormal align=center>"},
    };
    for (const auto& [tag, expected] : cases)
        EXPECT_EQ(LowerTag(tag), expected) << tag;
}

TEST(LowerTagTest, BookmarksKeepTheirCaseWhereverTagsAreLowered) {
    const std::pair<const char*, const char*> cases[] = {
        // The body walk.
        {"<a name=\"_Toc256513819\"></a></html>", "<a name=\"_Toc256513819\"></a></html>"},
        {"<H5 ID=Part2>x</H5></html>", "<h5 id=Part2>x</h5></html>"},
        // The text paragraph walk.
        {"<p class=MsoNormal><a name=\"_Toc1\">Title</a></p></html>",
         "<p><a name=\"_Toc1\">Title</a></p>\r\n</html>"},
        {"<p class=MsoNormal><A HREF=\"#_Toc1\">See</A></p></html>",
         "<p><a href=\"#_Toc1\">See</a></p>\r\n</html>"},
        // The links around the pictures of a picture paragraph.
        {"<p class=MsoNormal><A NAME=Pic1><img src=\"a.gif\"></A></p></html>",
         "<p><a name=Pic1><img src=\"a.gif\">\r\n</a></p>\r\n</html>"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(OptimizeBody(body, FormattingLevel::Approximate), expected) << body;
}

}  // namespace
}  // namespace sapwick
