/*
 * Holds a fixed table of shapes and builds a document from any one of them. A shape's unit is
 * repeated until the body reaches the size asked for, with its closers gathered behind the middle
 * part, and the result is set between a common head and tail. The head and tail come on top of the
 * requested body size.
 */
#include "input_shapes.h"

#include <array>

namespace sapwick::bench {

namespace {

constexpr std::string_view kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<meta name=Generator content=\"Microsoft Word 11\">\r\n<title>Shape</title>\r\n"
    "<style>\r\n<!--\r\n p.MsoNormal, li.MsoNormal\r\n\t{margin:0cm;\r\n\tfont-size:12.0pt;\r\n"
    "\tfont-family:\"Times New Roman\";}\r\n-->\r\n</style>\r\n</head>\r\n\r\n"
    "<body lang=RU style='tab-interval:35.4pt'>\r\n";

constexpr std::string_view kTail = "\r\n</body>\r\n</html>\r\n";

// The count is part of the type, so it changes together with the entries: a count above the number
// of entries would add an empty shape. Each shape needs a unit that is not empty, because its
// length is a divisor in InputShapeDocument.
constexpr std::array<InputShape, 19> kShapes = {{
    {"unclosed spans in a paragraph", "<p class=MsoNormal>", "<span lang=EN-US>word ", "", "",
     "</p>"},
    {"unclosed spans outside paragraphs", "", "<span lang=EN-US>word ", "", "", ""},
    {"unclosed styled spans", "<p class=MsoNormal>",
     "<span style='font-size:14.0pt;color:red'>word ", "", "", "</p>"},
    {"spans closed late in a paragraph", "<p class=MsoNormal>", "<span lang=EN-US>word ", "",
     "</span>", "</p>"},
    {"spans closed late outside paragraphs", "", "<span lang=EN-US>word ", "", "</span>", ""},
    {"paragraphs never closed", "", "<p class=MsoNormal>word and word ", "", "", ""},
    {"capital paragraphs never closed", "", "<P CLASS=MsoNormal>word and word ", "", "", ""},
    {"one long text without tags", "", "word and word ", "", "", ""},
    {"many lone <", "<p class=MsoNormal>", "a < b ", "", "", "</p>"},
    {"many lone < outside paragraphs", "", "a < b ", "", "", ""},
    {"long blank run", "<p class=MsoNormal>a", "          ", "", "", "b</p>"},
    {"long &nbsp; run", "<p class=MsoNormal>a", "&nbsp; &nbsp;&nbsp;", "", "", "b</p>"},
    {"unterminated comment", "<p class=MsoNormal>x</p><!-- ", "<p class=MsoNormal>word</p>\r\n", "",
     "", ""},
    {"deeply nested tables", "", "<table><tr><td>", "x", "</td></tr></table>", ""},
    {"cells without their end", "<table><tr>", "<td><p class=MsoNormal>x</p>", "", "",
     "</tr></table>"},
    {"many pictures", "",
     "<p class=MsoNormal><img width=10 height=10 src=\"a_files/image001.gif\" "
     "v:shapes=\"_x0000_i1025\"></p>\r\n",
     "", "", ""},
    {"many pictures in one paragraph", "<p class=MsoNormal>",
     "<img width=10 height=10 src=\"a_files/image001.gif\" v:shapes=\"_x0000_i1025\">", "", "",
     "</p>"},
    {"many empty o:p", "", "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n", "", "", ""},
    {"many empty o:p in one paragraph", "<p class=MsoNormal>x", "<o:p></o:p>", "", "", "</p>"},
}};

}  // namespace

// The span and the views in it refer to static data, so they stay valid for the whole run.
std::span<const InputShape> InputShapes() {
    return kShapes;
}

std::string InputShapeDocument(const InputShape& shape, std::size_t bodyBytes) {
    // A unit and its closer are counted as a pair, since each unit gets one closer.
    const std::size_t unitBytes = shape.unit.size() + shape.closer.size();
    const std::size_t fixed = shape.prefix.size() + shape.middle.size() + shape.suffix.size();
    // Rounds down, so the body stays within bodyBytes whenever that exceeds the fixed parts;
    // otherwise one unit is written. For the nested tables at 1 MB, a pair takes 15 + 18 bytes and
    // the fixed part 1, so (1048576 - 1) / 33 gives 31775 levels.
    const std::size_t units = bodyBytes > fixed ? (bodyBytes - fixed) / unitBytes : 1;
    std::string document;
    document.reserve(kHead.size() + fixed + units * unitBytes + kTail.size());
    document.append(kHead).append(shape.prefix);
    for (std::size_t i = 0; i < units; ++i)
        document.append(shape.unit);
    document.append(shape.middle);
    // All closers follow the middle in one block, which is what makes spans close late and tables
    // nest.
    for (std::size_t i = 0; i < units && !shape.closer.empty(); ++i)
        document.append(shape.closer);
    document.append(shape.suffix).append(kTail);
    return document;
}

}  // namespace sapwick::bench
