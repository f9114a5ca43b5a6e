/*
 * Converts the bytes to UTF-8 text first and builds the QString with an explicit length, so a zero
 * byte does not cut it short.
 */
#include "document_decoding.h"

#include "sapwick/pipeline/code_page.h"

namespace sapwick {

QString DecodeDocumentBytes(std::string_view bytes, std::string_view charset) {
    const std::string text = DocumentToDisplayText(bytes, charset);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace sapwick
