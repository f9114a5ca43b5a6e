// Small readers of HTML markup shared by the checks: comments, and the attributes of a tag.
#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sapwick::verify {

// The offset of the first c in text at or after from, or npos: string_view::find, inlined and
// sixteen bytes at a time, for the many short searches of a tag walk (where a call of memchr
// costs more than the search).
inline std::size_t FindByte(std::string_view text, char c, std::size_t from) {
    const char* const data = text.data();
    const std::size_t size = text.size();
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(c);
    for (; from + 16 <= size; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const unsigned found =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    for (; from < size; ++from) {
        if (data[from] == c) return from;
    }
    return std::string_view::npos;
}

// True when the "<" at lt starts "<html" or "</html", A-Z case ignored.
bool IsHtmlTagAt(std::string_view text, std::size_t lt);

// The text before its first "<html" or "</html": where a body ends.
std::string_view BeforeHtmlTag(std::string_view text);

// A run of bytes of a text: its 0-based offset and its length.
struct TextRun {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The runs of text outside its comments ("<!--" to the next "-->"), in order. An unclosed
// comment is no comment: the text from it to the end is one more run.
std::vector<TextRun> OutsideComments(std::string_view text);

// The runs of text outside its comments, joined.
std::string WithoutComments(std::string_view text, const std::vector<TextRun>& runs);

// One attribute of a start tag: name as written, value without its quotes.
struct Attribute {
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
};

// Reads the attributes of a start tag one by one, and whether its attribute area holds a token
// that is neither a plain name nor name=value: text of another value, such as the
// «height:18.0pt'» of «<tr height:18.0pt'>».
class AttributeReader {
  public:
    // tag runs from its "<" up to, not including, its ">".
    explicit AttributeReader(std::string_view tag);

    std::string_view TagName() const { return name_; }
    // The next attribute, false when there is none left.
    bool Next(Attribute& attribute);
    // True once Next has met stray text.
    bool StrayText() const { return strayText_; }

  private:
    std::string_view tag_;
    std::string_view name_;
    std::size_t at_ = 0;
    bool strayText_ = false;
};

// Every attribute of tag read; true when the tag holds stray text.
bool HoldsStrayText(std::string_view tag);

}  // namespace sapwick::verify
