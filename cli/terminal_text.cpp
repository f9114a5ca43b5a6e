#include "terminal_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>

#include "sapwick/files/charset_converter.h"
#include "sapwick/pipeline/code_page.h"

namespace sapwick::cli {

namespace {

// The charset of the user's locale, asked without changing the program's own (the optimizer's
// rules must never depend on it); "" for UTF-8.
std::string TerminalCharset() {
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return {};
    std::string charset = ::nl_langinfo_l(CODESET, user);
    ::freelocale(user);
    // The C locale names ASCII, which can show no word of a page: UTF-8 is the better guess.
    if (charset == "UTF-8" || charset == "ANSI_X3.4-1968") return {};
    return charset;
}

std::string Utf8Text(std::string_view bytes, std::string_view charset) {
    std::string text;
    while (!bytes.empty()) {
        Utf8Conversion converted = DocumentToUtf8(bytes, charset);
        if (!converted.knownCharset) return std::string(bytes);
        text.append(converted.text);
        if (!converted.failedAt) break;
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      static_cast<unsigned char>(bytes[*converted.failedAt]));
        text.append(escaped);
        bytes.remove_prefix(*converted.failedAt + 1);
    }
    return text;
}

// Control characters (an ESC of a word in the page, say) as \xNN: they would act on the terminal.
std::string WithoutControls(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}

}  // namespace

std::string TerminalText(std::string_view bytes, std::string_view charset) {
    std::string utf8 = WithoutControls(Utf8Text(bytes, charset));
    const std::string terminal = TerminalCharset();
    if (terminal.empty()) return utf8;
    CharsetConverter converter(terminal, "UTF-8");
    std::string shown;
    if (converter.Convert(utf8, shown) && converter.Finish()) return shown;
    return utf8;
}

}  // namespace sapwick::cli
