// Markup that a result should not hold, or keep, as validators and browsers read it: Office
// namespace elements, closing spans that close nothing, a "<" that begins no tag, and the style
// sheet a second pass must keep.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

// The tags of body outside comments whose name holds ":" (o:p, st1:place, w:sdt, ?xml:namespace),
// in order, each as it stands through its ">" (at most 60 bytes of it).
std::vector<std::string> NamespaceTags(std::string_view body);

// NamespaceTags, and the tags that begin "<!" (Word's downlevel "<![if !vml]>"), in order.
std::vector<std::string> OfficeTags(std::string_view body);

// The closing span tags of body outside comments that come while no span start tag before them is
// still open (each closing tag closes the latest one).
std::size_t StrayClosingSpans(std::string_view body);

// The "<" of body outside comments and tags that begin no tag: no ASCII letter, "/", "!" or "?"
// follows them.
std::size_t LoneOpenings(std::string_view body);

// The head's first style element, from its "<style" through its "</style>" (any case), or "".
std::string_view StyleSheetOf(std::string_view document);

}  // namespace sapwick::verify
