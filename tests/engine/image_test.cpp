#include "image.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::CopiedPicture;
using testing::OptimizeBody;
using testing::RecordingCopier;
using testing::RuleContext;

constexpr const char* kWordImage =
    "<img width=200 height=100 src=\"report_files/image001.jpg\" v:shapes=\"_x0000_i1025\">";

// The source is written first wherever it stood in the tag, and width and height follow at Maximum
// alone. A tag without a src attribute gives an empty string rather than a bare img, and %20 in
// the source comes out as a blank.
TEST(RewriteImageTest, KeepsTheSourceAndAtMaximumTheSize) {
    struct Case {
        const char* tag;
        FormattingLevel level;
        const char* expected;
    };
    const Case cases[] = {
        {kWordImage, FormattingLevel::Maximum,
         "<img src=\"report_files/image001.jpg\" width=200 height=100>\r\n"},
        {kWordImage, FormattingLevel::Approximate, "<img src=\"report_files/image001.jpg\">\r\n"},
        {kWordImage, FormattingLevel::Clean, "<img src=\"report_files/image001.jpg\">\r\n"},
        {"<img src=\"a.gif\">", FormattingLevel::Maximum, "<img src=\"a.gif\">\r\n"},
        {"<img src=\"my%20report_files/image001.jpg\">", FormattingLevel::Clean,
         "<img src=\"my report_files/image001.jpg\">\r\n"},
        {"<img width=20 height=10>", FormattingLevel::Maximum, ""},
        // Names count only as attributes, not inside another value.
        {"<img style='width:10pt;height:5pt' src=\"a.gif\" width=20>", FormattingLevel::Maximum,
         "<img src=\"a.gif\" width=20>\r\n"},
        {"<img v:src=\"a.gif\" width=20>", FormattingLevel::Maximum, ""},
    };
    for (const Case& c : cases) {
        RuleContext rule(c.level);
        std::string out;
        RewriteImage(rule.context, c.tag, out);
        EXPECT_EQ(out, c.expected) << c.tag;
    }
}

TEST(RewriteImageTest, BatchInAnotherFolderCopiesThePicture) {
    RecordingCopier copier;
    RuleContext rule(FormattingLevel::Approximate, PictureStorage::BatchCopy(copier, "report.htm"));
    std::string first;
    RewriteImage(rule.context, kWordImage, first);
    EXPECT_EQ(first, "<img src=\"report/image001.jpg\">\r\n");
    std::string second;
    RewriteImage(rule.context, "<img src=\"report_files/image002.png\">", second);
    EXPECT_EQ(second, "<img src=\"report/image002.png\">\r\n");
    EXPECT_EQ(copier.copies,
              (std::vector<CopiedPicture>{{"report_files", "image001.jpg", "report", ""},
                                          {"report_files", "image002.png", "report", ""}}));
}

TEST(RewriteImageTest, PicturesThatStayKeepTheirReferences) {
    RuleContext rule(FormattingLevel::Clean, PictureStorage::Unmoved());
    std::string tag;
    RewriteImage(rule.context, kWordImage, tag);
    EXPECT_EQ(tag, "<img src=\"report_files/image001.jpg\">\r\n");
}

TEST(OptimizeDocumentTest, CopiesPicturesOnlyWhenTheStorageSaysSo) {
    const std::string document = std::string(testing::kTestHead) + "<body><p>a " + kWordImage +
                                 "</p><p>" + kWordImage + "</p></html>";
    RecordingCopier copier;
    OptimizeOptions options;
    options.level = FormattingLevel::Clean;
    std::string unmoved = document;
    OptimizeDocument(unmoved, options);
    EXPECT_NE(unmoved.find("src=\"report_files/image001.jpg\""), std::string::npos);
    EXPECT_TRUE(copier.copies.empty());
    options.pictures = PictureStorage::BatchCopy(copier, "report.htm");
    std::string copied = document;
    OptimizeDocument(copied, options);
    EXPECT_EQ(copied.find("report_files"), std::string::npos);
    EXPECT_NE(copied.find("<p>a <img src=\"report/image001.jpg\"></p>"), std::string::npos);
    // Each reference goes to the copier, which decides what is copied.
    EXPECT_EQ(copier.copies.size(), 2u);
}

TEST(CopyBatchImageTest, EveryFormOfASourceTravels) {
    struct Case {
        const char* token;
        const char* expected;
        std::vector<CopiedPicture> copies;
    };
    const Case cases[] = {
        {"src=\"./report_files/image001.gif\"",
         "src=\"report/image001.gif\"",
         {{"report_files", "image001.gif", "report", ""}}},
        {"src=\"report_files/image001.gif\"",
         "src=\"report/image001.gif\"",
         {{"report_files", "image001.gif", "report", ""}}},
        // Only one "./" goes; what is left is a folder and a name, or a name beside the page.
        {"src=\"./image001.gif\"",
         "src=\"report/image001.gif\"",
         {{"", "image001.gif", "report", ""}}},
        {"src=\"././report_files/a.gif\"", "src=\"././report_files/a.gif\"", {}},
        {"src=\".//etc/a.gif\"", "src=\".//etc/a.gif\"", {}},
        {"src=\"./../pics/a.gif\"", "src=\"./../pics/a.gif\"", {}},
        {"src=\".report_files/a.gif\"",
         "src=\"report/a.gif\"",
         {{".report_files", "a.gif", "report", ""}}},
        // A picture beside the page, a single-quoted source and one without quotes travel like
        // any other: they were neither copied nor pointed at the output folder, and the stored
        // result referred to files that were not there.
        {"src=\"pic.gif\"", "src=\"report/pic.gif\"", {{"", "pic.gif", "report", ""}}},
        {"src='report_files/a.gif'",
         "src='report/a.gif'",
         {{"report_files", "a.gif", "report", ""}}},
        {"src='b.gif'", "src='report/b.gif'", {{"", "b.gif", "report", ""}}},
        {"src=report_files/a.gif",
         "src=\"report/a.gif\"",
         {{"report_files", "a.gif", "report", ""}}},
        {"src=c.jpg", "src=\"report/c.jpg\"", {{"", "c.jpg", "report", ""}}},
        {"src=\"my files/my pic.gif\"",
         "src=\"report/my pic.gif\"",
         {{"my files", "my pic.gif", "report", ""}}},
    };
    for (const Case& c : cases) {
        RecordingCopier copier;
        RuleContext rule(FormattingLevel::Clean, PictureStorage::BatchCopy(copier, "report.htm"));
        std::string token = c.token;
        CopyBatchImage(rule.context, token);
        EXPECT_EQ(token, c.expected) << c.token;
        EXPECT_EQ(copier.copies, c.copies) << c.token;
    }
}

// A source with a blank in its quotes, or whose "%20" becomes one, stays one reference.
TEST(RewriteImageTest, ASourceIsReadWhole) {
    // It was cut at the blank («src="my»), and "%20" in one without quotes made a blank that
    // ended it.
    const std::pair<const char*, const char*> images[] = {
        {"<img src=\"my pic.gif\" width=3>", "<img src=\"my pic.gif\">\r\n"},
        {"<img src='my pic.gif'>", "<img src='my pic.gif'>\r\n"},
        {"<img src=my%20pic.gif>", "<img src=\"my pic.gif\">\r\n"},
        {"<img src=pic.gif\r\nwidth=3>", "<img src=pic.gif>\r\n"},
    };
    for (const auto& [tag, expected] : images)
        EXPECT_EQ(OptimizeBody(tag, FormattingLevel::Clean), expected) << tag;
}

TEST(CopyBatchImageTest, LeavesReferencesOutsideTheDocumentFolderAlone) {
    struct Case {
        const char* token;
        std::vector<CopiedPicture> left;  // the copier is told of it: a relative way out or down
    };
    const Case cases[] = {
        {"src=\"../pics/a.gif\"", {{"..", "pics/a.gif", "a", ""}}},
        {"src=\"./../pics/a.gif\"", {{"..", "pics/a.gif", "a", ""}}},
        {"src='../a.gif'", {{"..", "a.gif", "a", ""}}},
        {"src=\"C:/pics/a.gif\"", {}},
        {"src=\"/etc/a.gif\"", {}},
        {"src=\"\\\\host/a.gif\"", {}},
        {"src=\"http://host/a.gif\"", {}},
        // Two folders down: no copy would be where the reference points, so the copier is told.
        {"src=\"report_files/sub/a.gif\"", {{"report_files", "sub/a.gif", "a", ""}}},
        {"src=\"./report_files/sub/a.gif\"", {{"report_files", "sub/a.gif", "a", ""}}},
        {"src=\"report_files/a\\b.gif\"", {}},
        {"src=\"report_files/a..gif\"", {}},
        {"src=\"a/..\\b.gif\"", {{"a", "..\\b.gif", "a", ""}}},
        {"src=\"report_files/a.gif", {}},
        {"src=\"report_files/\"", {}},
        {"src=\"\"", {}},
    };
    for (const Case& c : cases) {
        RecordingCopier copier;
        RuleContext rule(FormattingLevel::Clean, PictureStorage::BatchCopy(copier, "a.b.htm"));
        std::string value = c.token;
        CopyBatchImage(rule.context, value);
        EXPECT_EQ(value, c.token);
        EXPECT_TRUE(copier.copies.empty()) << c.token;
        EXPECT_EQ(copier.left, c.left) << c.token;
    }
    RecordingCopier copier;
    RuleContext unmoved(FormattingLevel::Clean, PictureStorage::Unmoved());
    std::string value = "src=\"a_files/x.gif\"";
    CopyBatchImage(unmoved.context, value);
    EXPECT_EQ(value, "src=\"a_files/x.gif\"");
    EXPECT_TRUE(copier.copies.empty());
    // A copier that names no folder for the picture leaves the reference as it is, never
    // "/x.gif" at the root of the site.
    RuleContext noStem(FormattingLevel::Clean, PictureStorage::BatchCopy(copier, ".htm"));
    CopyBatchImage(noStem.context, value);
    EXPECT_EQ(value, "src=\"a_files/x.gif\"");
    RuleContext stem(FormattingLevel::Clean, PictureStorage::BatchCopy(copier, "a.b.htm"));
    CopyBatchImage(stem.context, value);
    EXPECT_EQ(value, "src=\"a/x.gif\"");
}

}  // namespace
}  // namespace sapwick
