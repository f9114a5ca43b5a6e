#include "sapwick/pipeline/document_checks.h"

namespace sapwick {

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
