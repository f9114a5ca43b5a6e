#include "head.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::OptimizeDocumentText;

constexpr std::string_view kDoctype =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n";
// The meta line for a head that declares no charset. Some tables use data() as a C string, which
// works only because this view covers a whole literal with its terminating zero.
constexpr std::string_view kMeta =
    "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n";

// Adds a body itself, because without a lower-case body tag the optimizer returns the document
// unchanged and there would be no head to compare.
std::string HeadOf(std::string_view head, FormattingLevel level) {
    std::string text(head);
    text.append("<body></body></html>");
    const std::string result = OptimizeDocumentText(text, level);
    return result.substr(0, result.find("<body"));
}

// An empty title still leaves its line break, so the meta line then follows a blank line.
std::string Expected(std::string_view title, std::string_view style) {
    return std::string(kDoctype).append(title).append("\r\n").append(kMeta).append(style);
}

// One rule at three levels. Approximate writes font size, font family, left margin and text
// indent, separated by semicolons even where a value is missing, hence the ";;" at the end.
// Maximum keeps the rule's whole text and adds a rule for td, and Clean writes only the two font
// values.
TEST(HeadTest, RebuildsTheExampleHeadAtEachLevel) {
    const std::string head =
        "<html><head><title>T</title><style>p.MsoNormal, li.MsoNormal\r\n\t{margin:0cm;\r\n"
        "\tfont-size:12.0pt;\r\n\tfont-family:Verdana;}</style></head>";
    const std::string open = "<STYLE TYPE=\"text/css\">\r\n";
    EXPECT_EQ(
        HeadOf(head, FormattingLevel::Approximate),
        Expected(
            "<title>T</title>",
            open + "p,li {font-size:12.0pt;font-family:Verdana;;}\r\n</style>\r\n</head>\r\n"));
    EXPECT_EQ(HeadOf(head, FormattingLevel::Maximum),
              Expected("<title>T</title>",
                       open + "p,li {margin:0cm;font-size:12.0pt;font-family:Verdana;}\r\n"
                              "td {vertical-align:top}\r\n</style>\r\n</head>\r\n"));
    EXPECT_EQ(
        HeadOf(head, FormattingLevel::Clean),
        Expected("<title>T</title>",
                 open + "p,li {font-size:12.0pt;font-family:Verdana}\r\n</style>\r\n</head>\r\n"));
}

// The missing values show which place is which: "margin-left:1in;" has an empty indent after it,
// and ";;text-indent:5pt" an empty margin before it. A missing font size or family is filled with
// 12.0pt or Arial.
TEST(HeadTest, StyleBlockEdgeCases) {
    struct Case {
        const char* name;
        const char* head;
        const char* expected;  // after the META line, at Approximate
    };
    // A li.MsoNormal anywhere in the styles is enough for the selector "p,li"; its own
    // declarations are not copied. Without a p.MsoNormal rule the head ends after the meta line.
    const Case cases[] = {
        {"no rule: no style element and no closing head tag", "<head><style>h1 {x:y}</style>", ""},
        {"rule without fonts takes the defaults", "<style>p.MsoNormal {margin:0cm}</style>",
         "<STYLE TYPE=\"text/css\">\r\np "
         "{font-size:12.0pt;font-family:Arial;;}\r\n</style>\r\n</head>\r\n"},
        {"li.MsoNormal in another rule",
         "<style>p.MsoNormal {margin:0cm} li.MsoNormal {x:y}</style>",
         "<STYLE TYPE=\"text/css\">\r\np,li "
         "{font-size:12.0pt;font-family:Arial;;}\r\n</style>\r\n</head>\r\n"},
        {"no brace: the rest of the head up to its first closing brace",
         "<style>p.MsoNormal font-size:9pt;margin-left:1in} x</style>",
         "<STYLE TYPE=\"text/css\">\r\np "
         "{font-size:9pt;font-family:Arial;margin-left:1in;}\r\n</style>\r\n</head>\r\n"},
        {"unix line ends in the rule",
         "<style>p.MsoNormal\n\t{font-size:10pt;\n\ttext-indent:5pt}</style>",
         "<STYLE TYPE=\"text/css\">\r\np "
         "{font-size:10pt;font-family:Arial;;text-indent:5pt}\r\n</style>\r\n</head>\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadOf(c.head, FormattingLevel::Approximate), Expected("", c.expected)) << c.name;
    }
}

// Line ends, tabs and runs of blanks between declarations go, but nothing is added: the rule names
// no font family and, unlike at Approximate, gets no default.
TEST(HeadTest, MaximumCleansTheRuleText) {
    const std::string head =
        "<style>p.MsoNormal\n\t{margin:0cm;\r\n\tfont-size:12.0pt;  \tcolor:red}</style>";
    EXPECT_EQ(HeadOf(head, FormattingLevel::Maximum),
              Expected("",
                       "<STYLE TYPE=\"text/css\">\r\np {margin:0cm;font-size:12.0pt;color:red}\r\n"
                       "td {vertical-align:top}\r\n</style>\r\n</head>\r\n"));
}

TEST(HeadTest, DeclaredCharsetNamesTheMetaLine) {
    struct Case {
        const char* head;
        const char* meta;
    };
    const Case cases[] = {
        {"<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">",
         "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"},
        {"<META CONTENT='text/html; CHARSET=Windows-1252'>",
         "<META http-equiv=Content-Type content=\"text/html; charset=Windows-1252\">\r\n"},
        {"<meta content=\"text/html; charset=windows-1251\">", kMeta.data()},
        {"<meta content=\"text/html; charset=WINDOWS-1251\">", kMeta.data()},
        {"<meta content=\"text/html; charset=\">", kMeta.data()},
        {"<meta content=\"text/html\">", kMeta.data()},
        {"<meta charset=\"windows-1252\">",
         "<META http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"},
    };
    for (const Case& c : cases) {
        const std::string result = HeadOf(c.head, FormattingLevel::Clean);
        EXPECT_EQ(result, std::string(kDoctype) + "\r\n" + c.meta) << c.head;
    }
}

// The charset value is read as HTML reads it: blanks, tabs and one opening quote may stand in
// front of it; an empty one counts for nothing and the next "charset=" of the head is read.
TEST(HeadTest, TheCharsetValueIsReadAsHtmlReadsIt) {
    const std::pair<const char*, const char*> cases[] = {
        // A UTF-8 page declared the HTML5 way got the windows-1251 line, and a browser showed
        // its text as mojibake; the tab went into the META line.
        {"<meta charset=\"utf-8\">", "utf-8"},
        {"<meta charset= \"UTF-8\">", "UTF-8"},
        {"<meta charset=\t'koi8-r'>", "koi8-r"},
        {"<meta charset= \"UTF-8\"><meta http-equiv=\"Content-Type\" "
         "content=\"text/html; charset=UTF-8\">",
         "UTF-8"},
        {"<meta charset=\"\"><meta content=\"text/html; charset=windows-1252\">", "windows-1252"},
        {"<meta charset= ><meta charset=''><meta charset=iso-8859-5>", "iso-8859-5"},
        {"<meta charset=utf-8\t>", "utf-8"},
        {"<meta charset=\"koi8-r\r\n\">", "koi8-r"},
        // Unchanged: the first declared value wins, as written.
        {"<meta content=\"text/html; charset=windows-1252\"><meta charset=utf-8>", "windows-1252"},
        {"<meta content='text/html;charset=koi8-r;x'>", "koi8-r"},
        {"<meta content=\"text/html; charset=\">", ""},
    };
    for (const auto& [head, charset] : cases)
        EXPECT_EQ(DeclaredCharset(head), charset) << head;
    // The META line names the charset, and the no-break space is UTF-8's: C2 A0 becomes a blank,
    // the A0 of a letter ("Р" is D0 A0) stays.
    const std::pair<const char*, const char*> metas[] = {
        {"<meta charset=\"utf-8\">", "utf-8"},
        {"<meta charset= \"UTF-8\">", "UTF-8"},
    };
    for (const auto& [meta, charset] : metas) {
        const std::string result = OptimizeDocumentText(
            std::string(meta) + "<body><h1>\xD0\xA0\xC2\xA0x</h1></html>", FormattingLevel::Clean);
        EXPECT_EQ(result, std::string(kDoctype) +
                              "\r\n<META http-equiv=Content-Type content=\"text/"
                              "html; charset=" +
                              charset + "\">\r\n<body>\r\n<h1>\xD0\xA0 x</h1>\r\n</html>")
            << meta;
    }
}

// When the label already says UTF-8 its spelling is kept, capitals included; the other labels
// behind a mark are replaced by "utf-8".
TEST(HeadTest, ByteOrderMarkAndUnicodeLabelsMeanUtf8) {
    constexpr std::string_view kUtf8Meta =
        "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
    struct Case {
        const char* head;
        std::string_view meta;
    };
    // A hex escape takes in all hex digits after it. Here "<" ends "\xBF"; a letter from a to f in
    // its place would become part of the number.
    const Case cases[] = {
        // A UTF-8 byte order mark is believed over the declaration.
        {"\xEF\xBB\xBF<meta content=\"text/html; charset=windows-1251\">", kUtf8Meta},
        {"\xEF\xBB\xBF<meta content=\"text/html; charset=koi8-r\">", kUtf8Meta},
        {"\xEF\xBB\xBF<meta content=\"text/html\">", kUtf8Meta},
        {"\xEF\xBB\xBF<meta content=\"text/html; charset=unicode\">", kUtf8Meta},
        {"\xEF\xBB\xBF<meta content=\"text/html; charset=UTF-8\">",
         "<META http-equiv=Content-Type content=\"text/html; charset=UTF-8\">\r\n"},
        // Word's UTF-16 labels: the file was converted to UTF-8 when it was read.
        {"<meta content=\"text/html; charset=unicode\">", kUtf8Meta},
        {"<meta content=\"text/html; charset=Unicode\">", kUtf8Meta},
        {"<meta content=\"text/html; charset=UTF-16\">", kUtf8Meta},
        {"<meta content=\"text/html; charset=utf-16le\">", kUtf8Meta},
        {"<meta content=\"text/html; charset=UTF-16BE\">", kUtf8Meta},
        {"<meta content=\"text/html; charset=ucs-2\">", kUtf8Meta},
        // Other labels are named as written; a mark elsewhere than at the start is no mark.
        {"<meta content=\"text/html; charset=utf-32\">",
         "<META http-equiv=Content-Type content=\"text/html; charset=utf-32\">\r\n"},
        {" \xEF\xBB\xBF<meta content=\"text/html; charset=windows-1251\">", kMeta},
    };
    for (const Case& c : cases) {
        const std::string result = HeadOf(c.head, FormattingLevel::Clean);
        EXPECT_EQ(result, std::string(kDoctype) + "\r\n" + std::string(c.meta)) << c.head;
    }
}

// The program's own style sheet survives a second pass: a result optimized again (--force, a
// batch over results, a trip through another tool) keeps its STYLE element and "</head>" as
// they stand, at any level; its head has no p.MsoNormal rule to build one from.
TEST(HeadTest, ASecondPassKeepsTheStyleSheetThisProgramWrote) {
    const std::string style =
        "<STYLE TYPE=\"text/css\">\r\np,li {margin:0cm;font-size:12.0pt;font-family:Verdana;}\r\n"
        "td {vertical-align:top}\r\n</style>\r\n</head>\r\n";
    const std::string head = Expected("<title>T</title>", style);
    for (const FormattingLevel level : testing::kAllLevels) {
        // It lost its STYLE element and "</head>": 159 of 162 corpus results did.
        EXPECT_EQ(HeadOf(head, level), head) << testing::LevelName(level);
    }
    struct Case {
        const char* name;
        std::string head;
        std::string expected;  // after the META line, at Approximate
    };
    const Case cases[] = {
        {"a p rule",
         "<STYLE TYPE=\"text/css\">\r\np {font-size:10pt;font-family:Arial}\r\n"
         "</style>\r\n</head>",
         "<STYLE TYPE=\"text/css\">\r\np {font-size:10pt;font-family:Arial}\r\n</style>\r\n"
         "</head>\r\n"},
        {"Unix line ends, as another tool may leave them",
         "<STYLE TYPE=\"text/css\">\np {font-size:10pt}\n</style>\n</head>",
         "<STYLE TYPE=\"text/css\">\np {font-size:10pt}\n</style>\r\n</head>\r\n"},
        // Unchanged: any other style element gives none, and a p.MsoNormal rule still makes one.
        {"a style element of another program",
         "<style type=\"text/css\">\r\np {font-size:10pt}\r\n</style></head>", ""},
        {"no p rule after the STYLE line",
         "<STYLE TYPE=\"text/css\">\r\nh1 {font-size:10pt}\r\n</style></head>", ""},
        {"a p.MsoNormal rule",
         "<STYLE TYPE=\"text/css\">\r\np {x:y}\r\n</style><style>p.MsoNormal {margin:0cm}"
         "</style>",
         "<STYLE TYPE=\"text/css\">\r\np {font-size:12.0pt;font-family:Arial;;}\r\n</style>\r\n"
         "</head>\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadOf(c.head, FormattingLevel::Approximate), Expected("", c.expected)) << c.name;
    }
    // The body rules are those of a head without p.MsoNormal: no defaults to compare with.
    const std::string result = OptimizeDocumentText(
        head + "<body>\r\n<p><span style='font-size:12.0pt'>x</span></p>\r\n</html>",
        FormattingLevel::Maximum);
    EXPECT_EQ(result.substr(result.find("<body>")),
              "<body>\r\n <p><span style='font-size:12.0pt'>x</span></p>\r\n </html>");
}

// The colour is written before the background, whatever their order in the tag. The names are
// matched in lower case only, so BGCOLOR leaves a bare "<body>".
TEST(HeadTest, BodyStartLineKeepsOnlyColourAndBackground) {
    const std::pair<const char*, const char*> cases[] = {
        {"<body bgcolor=#FFFF99 background=x.gif lang=RU>",
         "<body bgcolor=#FFFF99 background=x.gif>\r\n"},
        {"<body background=x.gif bgcolor=#FFFF99>", "<body bgcolor=#FFFF99 background=x.gif>\r\n"},
        {"<body lang=RU style='tab-interval:35.4pt'>", "<body>\r\n"},
        {"<body lang=RU bgcolor=white>", "<body bgcolor=white>\r\n"},
        {"<body background=a.gif>", "<body background=a.gif>\r\n"},
        {"<BODY BGCOLOR=white>", "<body>\r\n"},
        // Names count only as attributes: after a blank, tab, CR or LF and before "=".
        {"<body style='background:red' lang=x>", "<body>\r\n"},
        {"<body style='background:red' background=a.gif>", "<body background=a.gif>\r\n"},
        {"<body lang=RU\r\nbgcolor=white>", "<body bgcolor=white>\r\n"},
        {"<body\tbgcolor=white>", "<body bgcolor=white>\r\n"},
        {"<body xbgcolor=red>", "<body>\r\n"},
        // Word wrapped the tag right after a value: the line break ends it, so the line holds
        // no line break and no second background.
        {"<body bgcolor=white\r\nbackground=a.gif>", "<body bgcolor=white background=a.gif>\r\n"},
    };
    for (const auto& [tag, line] : cases)
        EXPECT_EQ(BodyStartLine(tag), line) << tag;
}

TEST(OptimizeDocumentTest, NeedsABodyTag) {
    for (const char* text : {"<html><Body>x</Body></html>", "", "no tags at all"}) {
        std::vector<int> progress;
        OptimizeOptions options;
        options.progress = [&](int position) { progress.push_back(position); };
        std::string document = text;
        const OptimizeResult result = OptimizeDocument(document, options);
        EXPECT_EQ(document, text);
        EXPECT_EQ(result.status, OptimizeStatus::NoBody);
        EXPECT_EQ(progress, std::vector<int>{1});
        EXPECT_EQ(result.tagsBefore, 0);
        EXPECT_EQ(result.tagsAfter, 0);
    }
}

// The upper-case tag falls into the part treated as head and vanishes with its red; only the title
// is carried over from there.
TEST(OptimizeDocumentTest, SplitsAtLowerCaseBodyEvenAfterUpperCase) {
    const std::string result = OptimizeDocumentText(
        "<title>A</title><BODY bgcolor=red><body bgcolor=blue>x</html>", FormattingLevel::Clean);
    EXPECT_EQ(result, std::string(kDoctype) + "<title>A</title>\r\n" + std::string(kMeta) +
                          "<body bgcolor=blue>\r\nx</html>");
}

// The first text ends inside the tag, and the line comes out bare. In the second the tag is
// closed, so its colour is kept although no body text follows.
TEST(OptimizeDocumentTest, BodyTagWithoutEndTakesTheRestAsTag) {
    const std::string result =
        OptimizeDocumentText("<body lang=RU bgcolor=white", FormattingLevel::Clean);
    EXPECT_EQ(result, std::string(kDoctype) + "\r\n" + std::string(kMeta) + "<body>\r\n");
    const std::string last = OptimizeDocumentText("<body bgcolor=white>", FormattingLevel::Clean);
    EXPECT_EQ(last,
              std::string(kDoctype) + "\r\n" + std::string(kMeta) + "<body bgcolor=white>\r\n");
}

TEST(OptimizeDocumentTest, ProgressCountsConsumedCharacters) {
    std::vector<int> progress;
    OptimizeOptions options;
    options.progress = [&](int position) { progress.push_back(position); };
    std::string text = std::string(100, 'h') + "<body>" + std::string(94, 'x') + "</html>";
    EXPECT_EQ(OptimizeDocument(text, options).status, OptimizeStatus::Optimized);
    // 207 characters: a step of 8. The head (100) counts as consumed, then the head and the
    // body start tag (106), then everything once the one chunk is taken.
    EXPECT_EQ(progress, (std::vector<int>{1, 12, 13, 25}));
    progress.clear();
    std::string small = "<body>x</html>";  // under 25 characters: a step of 0
    OptimizeDocument(small, options);
    EXPECT_EQ(progress, (std::vector<int>{1, 0, 0, 0}));
    // Without a callback the same document comes out the same.
    std::string quiet = std::string(100, 'h') + "<body>" + std::string(94, 'x') + "</html>";
    OptimizeDocument(quiet, OptimizeOptions{});
    EXPECT_EQ(quiet, text);
}

}  // namespace
}  // namespace sapwick
