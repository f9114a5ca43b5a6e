/*
 * Converts text between a document's charset and UTF-8, the native charset here, and finds or adds
 * the charset declaration in a document's head. Charset names pass through IconvName before they
 * reach a converter. The conversions differ in how they treat what does not convert:
 * DocumentToUtf8 reports the place, DocumentToNative gives no value, DocumentToDisplayText shows a
 * replacement character for the byte, and NativeToDocument writes percent escapes.
 */
#include "sapwick/pipeline/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "sapwick/document_facts.h"
#include "sapwick/files/charset_converter.h"

namespace sapwick {

namespace {

constexpr char kNativeCharset[] = "UTF-8";

// Word writes "unicode" for pages it saved as Unicode; a text held as bytes with ASCII markup is
// UTF-8 then, never UTF-16.
std::string IconvName(std::string_view charset) {
    const std::string lowered = AsciiLower(charset);
    // An empty name stands for windows-1251; DocumentCharset relies on this when it returns an
    // empty name for that charset.
    if (lowered.empty()) return "WINDOWS-1251";
    if (lowered == "unicode" || lowered.starts_with("utf-16") || lowered.starts_with("ucs-2")) {
        return kNativeCharset;
    }
    return std::string(charset);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up fail the first test and end here as stray bytes of length 1.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The character numbered byte (U+0000 to U+00FF) in UTF-8.
void AppendByteAsCharacter(unsigned char byte, std::string& out) {
    if (byte < 0x80) {
        out.push_back(static_cast<char>(byte));
        return;
    }
    // Two bytes are enough up to U+00FF: 0xE9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

// Charset names as documents write them: blanks around, "x-cp1252" for cp1252.
std::string_view PlainCharsetName(std::string_view charset) {
    while (!charset.empty() && (charset.front() == ' ' || charset.front() == '\t'))
        charset.remove_prefix(1);
    while (!charset.empty() && (charset.back() == ' ' || charset.back() == '\t'))
        charset.remove_suffix(1);
    // The blanks must be gone by now, or a prefix behind them would not be seen.
    if (AsciiLower(charset.substr(0, 2)) == "x-") charset.remove_prefix(2);
    return charset;
}

void AppendEscaped(std::string_view bytes, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // Made unsigned before the shift: a negative char would give an index below zero.
        const auto byte = static_cast<unsigned char>(c);
        out.append("%").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0x0F]);
    }
}

}  // namespace

std::string DocumentCharset(std::string_view text) {
    const std::string charset = DeclaredCharset(HeadOf(text));
    return AsciiLower(charset) == "windows-1251" ? std::string() : charset;
}

bool KnownCharset(std::string_view charset) {
    return CharsetConverter(kNativeCharset, IconvName(charset)).Usable();
}

bool DeclareCharset(std::string& text, std::string_view charset) {
    const std::size_t body = BodyStart(text);
    if (body == std::string::npos) return false;  // nothing to optimize: it stays as it is
    const std::string_view head = std::string_view(text).substr(0, body);
    // A declared charset or a UTF-8 byte order mark already settles the question. head is a view
    // into text, so it must not be used after the insert below.
    if (!DeclaredCharset(head).empty() || head.starts_with("\xEF\xBB\xBF")) return false;
    const std::string declaration =
        "<meta http-equiv=Content-Type content=\"text/html; charset=" + std::string(charset) +
        "\">\r\n";
    text.insert(body, declaration);
    return true;
}

Utf8Conversion DocumentToUtf8(std::string_view bytes, std::string_view charset) {
    Utf8Conversion conversion;
    CharsetConverter converter(kNativeCharset, IconvName(charset));
    // An unknown charset is reported apart from a failed conversion: the text stays empty and
    // failedAt is not set.
    if (!converter.Usable()) {
        conversion.knownCharset = false;
        return conversion;
    }
    conversion.text.reserve(bytes.size());
    // Finish: the text may end inside a character, which is then where it failed.
    if (!converter.Convert(bytes, conversion.text) || !converter.Finish())
        conversion.failedAt = static_cast<std::size_t>(converter.Converted());
    return conversion;
}

std::optional<std::string> DocumentToNative(std::string_view bytes, std::string_view charset) {
    // ASCII bytes need no converter, so such a name comes through even when the charset is
    // unknown.
    if (IsAscii(bytes)) return std::string(bytes);
    Utf8Conversion native = DocumentToUtf8(bytes, charset);
    if (!native.knownCharset || native.failedAt) return std::nullopt;
    return std::move(native.text);
}

std::string DocumentToDisplayText(std::string_view bytes, std::string_view charset) {
    const std::string_view name = PlainCharsetName(charset);
    CharsetConverter converter(kNativeCharset, IconvName(name));
    std::string text;
    if (!converter.Usable()) {
        // An unusable name is tried again as the empty one, windows-1251. The check for an empty
        // name keeps this to a single retry.
        if (!name.empty()) return DocumentToDisplayText(bytes, "");
        for (const char c : bytes)  // no converter at all: Latin-1, byte by byte
            AppendByteAsCharacter(static_cast<unsigned char>(c), text);
        return text;
    }
    // UTF-8 can take more room than the source: a Cyrillic letter of windows-1251 grows from one
    // byte to two.
    text.reserve(bytes.size() + bytes.size() / 2);
    // Each round converts as far as it can, drops what was converted and, if bytes are left, shows
    // the one it stopped at as a Latin-1 character. Every round that does not return removes at
    // least that byte, so the loop ends.
    for (;;) {
        const std::uint64_t before = converter.Converted();
        const bool whole = converter.Convert(bytes, text) && converter.Finish();
        // Converted counts over all rounds, so only the difference belongs to this one.
        bytes.remove_prefix(static_cast<std::size_t>(converter.Converted() - before));
        if (whole || bytes.empty()) return text;
        // A byte that starts no character, or the start of one cut by the end of the text.
        AppendByteAsCharacter(static_cast<unsigned char>(bytes.front()), text);
        bytes.remove_prefix(1);
    }
}

std::string NativeToDocument(std::string_view name, std::string_view charset) {
    CharsetConverter converter(IconvName(charset), kNativeCharset);
    std::string out;
    std::string_view rest = name;
    // Goes character by character, so that one the charset lacks is escaped without touching its
    // neighbours: é becomes %C3%A9, the escapes of its UTF-8 bytes.
    while (!rest.empty()) {
        const auto lead = static_cast<unsigned char>(rest.front());
        // A sequence cut off by the end of the name is taken as far as it goes.
        const std::size_t length = std::min(SequenceLength(lead), rest.size());
        std::string_view character = rest.substr(0, length);
        rest.remove_prefix(length);
        // Quotes are escaped in every charset, because the result goes into a reference in the
        // markup, where a quote could end the attribute.
        if (lead == '"' || lead == '\'') {
            AppendEscaped(character, out);
        } else if (lead < 0x80) {
            out.append(character);
        } else {
            // Converted into a string of its own, so that nothing from a failed attempt gets into
            // out.
            std::string converted;
            if (converter.Convert(character, converted) && converter.Finish()) {
                out.append(converted);
            } else {
                AppendEscaped(character, out);
            }
        }
    }
    return out;
}

}  // namespace sapwick
