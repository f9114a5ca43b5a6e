#include "document_decoding.h"

#include <QByteArray>
#include <QStringDecoder>

#include "single_byte_code_pages.h"

namespace sapwick {

namespace {

bool IsOneOf(const QByteArray& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

// Word marks pages it saved as Unicode "unicode" or "utf-16"; a page the program could read
// holds its text as 8-bit bytes with ASCII markup, which is UTF-8, never UTF-16.
bool IsUnicodeName(const QByteArray& name) {
    return name == "unicode" || name.startsWith("utf-16") || name.startsWith("ucs-2");
}

}  // namespace

QString DecodeDocumentBytes(std::string_view bytes, std::string_view charset) {
    const QByteArray name =
        QByteArray(charset.data(), qsizetype(charset.size())).trimmed().toLower();
    if (name.isEmpty() || IsOneOf(name, {"windows-1251", "cp1251", "x-cp1251"})) {
        return DecodeSingleByte(bytes, SingleByteCodePage::Windows1251);
    }
    if (IsOneOf(name, {"windows-1252", "cp1252", "x-cp1252"})) {
        return DecodeSingleByte(bytes, SingleByteCodePage::Windows1252);
    }
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (IsUnicodeName(name)) return QString::fromUtf8(view);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) return DecodeSingleByte(bytes, SingleByteCodePage::Windows1251);
    return decoder.decode(view);
}

}  // namespace sapwick
