#include "image.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::CopiedPicture;
using testing::RecordingCopier;
using testing::RuleContext;

constexpr const char* kWordImage =
    "<img width=200 height=100 src=\"report_files/image001.jpg\" v:shapes=\"_x0000_i1025\">";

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

TEST(CopyBatchImageTest, AFolderWrittenWithDotSlashTravelsLikeAnyOther) {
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
        // Only one "./" goes; what is left must still be a folder and a name.
        {"src=\"./image001.gif\"", "src=\"./image001.gif\"", {}},
        {"src=\"././report_files/a.gif\"", "src=\"././report_files/a.gif\"", {}},
        {"src=\".//etc/a.gif\"", "src=\".//etc/a.gif\"", {}},
        {"src=\"./../pics/a.gif\"", "src=\"./../pics/a.gif\"", {}},
        {"src=\".report_files/a.gif\"",
         "src=\"report/a.gif\"",
         {{".report_files", "a.gif", "report", ""}}},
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

TEST(CopyBatchImageTest, LeavesReferencesOutsideTheDocumentFolderAlone) {
    const char* unchanged[] = {
        "src=\"../pics/a.gif\"",
        "src=\"C:/pics/a.gif\"",
        "src=\"/etc/a.gif\"",
        "src=\"\\\\host/a.gif\"",
        "src=\"report_files/sub/a.gif\"",
        "src=\"report_files/a\\b.gif\"",
        "src=\"pic.gif\"",
        "src='report_files/a.gif'",
        "src=report_files/a.gif",
        "src=\"report_files/a.gif",
    };
    for (const char* token : unchanged) {
        RecordingCopier copier;
        RuleContext rule(FormattingLevel::Clean, PictureStorage::BatchCopy(copier, "a.b.htm"));
        std::string value = token;
        CopyBatchImage(rule.context, value);
        EXPECT_EQ(value, token);
        EXPECT_TRUE(copier.copies.empty()) << token;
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
