#include "document_checks.h"

#include "sapwick/document_facts.h"

namespace sapwick {

bool LooksLikeHtml(std::string_view text) {
    // The last 31 bytes: "</html>" and the line breaks and blanks an editor may put after it.
    const std::string_view tail = text.substr(text.size() > 31 ? text.size() - 31 : 0);
    return FindIgnoringCase(tail, "</html") != std::string_view::npos;
}

bool LooksLikeWordDocument(std::string_view text) {
    return text.find("Microsoft Word") != std::string_view::npos;
}

bool LooksLikeOwnResult(std::string_view text) {
    if (!text.starts_with(kResultDoctype)) return false;
    const std::string_view rest = text.substr(kResultDoctype.size());
    // The line ends there, whatever line breaks the file was given since.
    if (!rest.starts_with('\r') && !rest.starts_with('\n')) return false;
    return !LooksLikeWordDocument(text);
}

}  // namespace sapwick
