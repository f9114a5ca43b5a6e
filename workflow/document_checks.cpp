#include "document_checks.h"

#include "text.h"

namespace sapwick {

bool LooksLikeHtml(std::string_view text) {
    const std::string_view tail = TailFrom(text, static_cast<Position>(text.size()) - 30);
    return FindText(LocaleLower(tail), "</html") >= 1;
}

bool LooksLikeWordDocument(std::string_view text) {
    return text.find("Microsoft Word") != std::string_view::npos;
}

}  // namespace sapwick
