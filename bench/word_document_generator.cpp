/*
 * Builds a Word-like HTML page from a fixed head, randomly chosen blocks and a fixed tail.
 * GenerateWordDocument owns the string and picks the kind of each block; a Writer appends that
 * block to the same string, picking word counts and styles as it goes. All choices draw on one
 * seeded engine, so adding or dropping a Pick call shifts the choices after it and changes the
 * input of the benchmarks. Wrapping rests on a column count that Append and LineBreak keep between
 * them, so blocks are written through these two.
 */
#include "word_document_generator.h"

#include <random>
#include <string_view>

namespace sapwick::bench {

namespace {

constexpr std::string_view kHead =
    "<html "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\nxmlns:o=\"urn:schemas-microsoft-com:office:"
    "office\"\r\n"
    "xmlns:w=\"urn:schemas-microsoft-com:office:word\"\r\nxmlns=\"http://www.w3.org/TR/"
    "REC-html40\">\r\n\r\n"
    "<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<meta name=ProgId content=Word.Document>\r\n<meta name=Generator content=\"Microsoft Word "
    "11\">\r\n"
    "<title>Generated report</title>\r\n<!--[if gte mso 9]><xml>\r\n <o:DocumentProperties>\r\n"
    "  <o:Author>Bench</o:Author>\r\n "
    "</o:DocumentProperties>\r\n</xml><![endif]-->\r\n<style>\r\n<!--\r\n"
    " p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n"
    "\tmargin-bottom:.0001pt;\r\n\tmso-pagination:widow-orphan;\r\n\tfont-size:12.0pt;\r\n"
    "\tfont-family:\"Times New Roman\";\r\n\tmso-fareast-font-family:\"Times New Roman\";}\r\n"
    "h1\r\n\t{mso-style-next:Normal;\r\n\tmargin-top:12.0pt;\r\n\tfont-size:16.0pt;}\r\n"
    "@page Section1\r\n\t{size:595.3pt 841.9pt;\r\n\tmargin:2.0cm 42.5pt 2.0cm 3.0cm;}\r\n"
    "div.Section1\r\n\t{page:Section1;}\r\n-->\r\n</style>\r\n</head>\r\n\r\n"
    "<body lang=RU style='tab-interval:35.4pt'>\r\n\r\n<div class=Section1>\r\n\r\n";

// Closes the Section1 div that kHead leaves open.
constexpr std::string_view kTail = "</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";

// The bytes above 0x7F are to be read in the charset that kHead declares.
constexpr std::string_view kWords[] = {
    "\xEE\xF2\xF7\xB8\xF2",
    "\xEF\xEE",
    "\xE8\xF2\xEE\xE3\xE0\xEC",
    "report",
    "the",
    "results",
    "of",
    "measurement",
    "\xE4\xE0\xED\xED\xFB\xE5",
    "were",
    "\xF1\xEE\xE1\xF0\xE0\xED\xFB",
    "in",
    "2006",
    "Castaneda",
    "\xC3\xF3\xF0\xE4\xE6\xE8\xE5\xE2",
    "and",
    "table",
    "\xE3\xEB\xE0\xE2\xE0",
    "&nbsp;",
    "\xE2",
    "\xE8",
    "processing",
};

// Keeps a reference to the caller's string, which must outlive it.
class Writer {
  public:
    Writer(std::string& out, std::uint32_t seed) : out_(out), random_(seed) {}

    // Gives 0 to count - 1, each equally likely; count must be at least 1. The standard leaves the
    // distribution's method to the library, so a seed may give another document under another
    // standard library.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Text wrapped after about 75 characters, as Word wraps its lines.
    void Text(int words) {
        for (int i = 0; i < words; ++i) {
            if (i > 0) Append(" ");
            Append(kWords[Pick(static_cast<int>(std::size(kWords)))]);
        }
    }
    // Breaks the line just after a piece that ends in a blank, so words and tags stay whole. At
    // column 74, "report" brings the count to 80 without a break; the blank after it makes 81 and
    // ends the line.
    void Append(std::string_view text) {
        out_.append(text);
        column_ += text.size();
        if (column_ > 75 && !text.empty() && text.back() == ' ') LineBreak();
    }
    void LineBreak() {
        out_.append("\r\n");
        column_ = 0;
    }

    void StyledRun() {
        switch (Pick(6)) {
            case 0:
                Append(
                    "<span lang=EN-US "
                    "style='font-size:10.0pt;font-family:Arial;mso-ansi-language:EN-US'>");
                Text(3 + Pick(8));
                Append("</span>");
                break;
            case 1:
                Append("<b style='mso-bidi-font-weight:normal'><span style='color:#333399'>");
                Text(1 + Pick(4));
                Append("</span></b>");
                break;
            case 2:
                // The blanks here lie inside the piece, which ends in a tag, so they cause no
                // wrap.
                Append("<span style='mso-spacerun:yes'>  </span>");
                break;
            case 3:
                Append("<i style='mso-bidi-font-style:normal'>");
                Text(2 + Pick(3));
                Append("</i>");
                break;
            case 4:
                Append("<span lang=EN-US>");
                Text(1 + Pick(5));
                Append("</span>");
                break;
            default:
                // Unstyled text of 4 to 15 words.
                Text(4 + Pick(12));
                break;
        }
    }

    void Paragraph() {
        Append(Pick(3) == 0 ? "<p class=MsoNormal style='margin-left:36.0pt;text-indent:-18.0pt'>"
                            : "<p class=MsoNormal>");
        const int runs = 1 + Pick(6);
        for (int i = 0; i < runs; ++i) {
            // The blank between runs is also a place where the line can wrap.
            if (i > 0) Append(" ");
            StyledRun();
        }
        Append("<o:p></o:p></p>");
        LineBreak();
        LineBreak();
    }

    void EmptyParagraph() {
        Append(
            "<p class=MsoNormal><span lang=EN-US "
            "style='font-size:10.0pt'><o:p>&nbsp;</o:p></span></p>");
        LineBreak();
        LineBreak();
    }

    void Picture() {
        // One number ties the VML shape to its fallback img. Numbers run from 1 to 999, then 0,
        // then 1 again, so a document names at most 1000 different pictures.
        const std::string number = std::to_string(++pictures_ % 1000);
        Append("<p class=MsoNormal><!--[if gte vml 1]><v:shape id=\"_x0000_i10");
        Append(number);
        Append("\" type=\"#_x0000_t75\" style='width:75pt;height:75pt'>");
        LineBreak();
        Append(" <v:imagedata src=\"report_files/image");
        Append(number);
        Append(".gif\" o:title=\"pic\"/>");
        LineBreak();
        Append(
            "</v:shape><![endif]--><![if !vml]><img width=100 height=100 src=\"report_files/image");
        Append(number);
        Append(".gif\" v:shapes=\"_x0000_i10");
        Append(number);
        Append("\"><![endif]></p>");
        LineBreak();
        LineBreak();
    }

    void Table() {
        Append("<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0");
        LineBreak();
        Append(
            " style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt'>");
        LineBreak();
        // Gives 2 to 5 rows.
        const int rows = 2 + Pick(4);
        for (int r = 0; r < rows; ++r) {
            Append(" <tr style='mso-yfti-irow:0'>");
            LineBreak();
            for (int c = 0; c < 3; ++c) {
                Append(
                    "  <td width=213 valign=top style='width:159.5pt;border:solid windowtext "
                    "1.0pt;");
                // This break falls inside the quoted style value, so the output has attributes
                // that span lines.
                LineBreak();
                Append("  padding:0cm 5.4pt 0cm 5.4pt'>");
                LineBreak();
                // About one cell in four holds just a blank paragraph.
                if (Pick(4) == 0) {
                    Append("  <p class=MsoNormal><o:p>&nbsp;</o:p></p>");
                } else {
                    Append("  <p class=MsoNormal><span style='font-size:10.0pt'>");
                    Text(1 + Pick(4));
                    Append("<o:p></o:p></span></p>");
                }
                LineBreak();
                Append("  </td>");
                LineBreak();
            }
            Append(" </tr>");
            LineBreak();
        }
        Append("</table>");
        LineBreak();
        LineBreak();
    }

    void FieldCode() {
        Append(
            "<p class=MsoToc1><!--[if supportFields]><span "
            "style='mso-element:field-begin'></span>");
        // Ends the conditional comment that the previous piece opened, so the field code stays
        // inside it and the text that follows lies outside.
        Append(" TOC \\o &quot;1-3&quot; \\h \\z <![endif]--><span style='mso-no-proof:yes'>");
        Text(3);
        Append(
            "</span><!--[if supportFields]><span "
            "style='mso-element:field-end'></span><![endif]--></p>");
        LineBreak();
        LineBreak();
    }

    void Heading() {
        Append("<h1 align=center style='text-align:center'><span lang=EN-US>");
        Text(2 + Pick(3));
        Append("</span></h1>");
        LineBreak();
        LineBreak();
    }

  private:
    std::string& out_;
    std::mt19937 random_;
    // Bytes since the last LineBreak; 0 is right at the start because kHead ends with a line
    // break.
    std::size_t column_ = 0;
    int pictures_ = 0;
};

}  // namespace

std::string GenerateWordDocument(std::size_t targetBytes, std::uint32_t seed) {
    std::string out;
    // The last block may run past the target; the extra room is there to spare a reallocation, and
    // a longer overrun still works.
    out.reserve(targetBytes + 4096);
    out.append(kHead);
    Writer writer(out, seed);
    // The size is tested before each block, tail included. A target smaller than head and tail
    // together gives those two alone.
    while (out.size() + kTail.size() < targetBytes) {
        // Out of 40: 26 paragraphs, 5 empty ones, 2 each of pictures, tables and field codes, and
        // 3 headings.
        const int pick = writer.Pick(40);
        if (pick < 26) {
            writer.Paragraph();
        } else if (pick < 31) {
            writer.EmptyParagraph();
        } else if (pick < 33) {
            writer.Picture();
        } else if (pick < 35) {
            writer.Table();
        } else if (pick < 37) {
            writer.FieldCode();
        } else {
            writer.Heading();
        }
    }
    out.append(kTail);
    return out;
}

}  // namespace sapwick::bench
