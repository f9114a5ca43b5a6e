/*
 * Makes a name fit for a one-line message. A first pass only looks for a control character and
 * hands the name back unchanged if there is none. The second builds the quoted form, switching
 * between '...' and $'...' as runs of control characters begin and end.
 */
#include "shell_quoted.h"

#include <cstdio>

namespace sapwick::cli {

namespace {

// The length of the control character at name[at] (two bytes for a C1 one in UTF-8), or 0.
std::size_t ControlAt(std::string_view name, std::size_t at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    // C2 80 to C2 9F encode U+0080 to U+009F; C2 A0, the no-break space, is already outside and
    // stays as it is.
    if (byte == 0xC2 && at + 1 < name.size()) {
        const auto next = static_cast<unsigned char>(name[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

// A byte as $'...' writes it.
std::string Escaped(unsigned char byte) {
    switch (byte) {
        case '\a':
            return "\\a";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\v':
            return "\\v";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        default: {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            return octal;
        }
    }
}

}  // namespace

std::string ShellQuoted(std::string_view name) {
    bool needed = false;
    for (std::size_t at = 0; at < name.size() && !needed; ++at)
        needed = ControlAt(name, at) > 0;
    if (!needed) return std::string(name);
    std::string quoted = "'";
    bool escaping = false;  // inside $'...'
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = ControlAt(name, at); length > 0) {
            // Closes the plain quotes and opens $'...'. A name that begins with a line end
            // therefore starts with an empty pair: ''$'\n'.
            if (!escaping) quoted += "'$'";
            escaping = true;
            for (std::size_t k = 0; k < length; ++k)
                quoted += Escaped(static_cast<unsigned char>(name[at + k]));
            at += length;
            continue;
        }
        if (name[at] == '\'') {
            // Inside $'...' a backslash is enough; plain single quotes know no escape, so they are
            // closed, \' is written, and they are opened again.
            quoted += escaping ? "\\'" : "'\\''";
        } else {
            if (escaping) quoted += "''";  // back to single quotes
            escaping = false;
            quoted += name[at];
        }
        ++at;
    }
    // Both kinds of quoting end with the same character, so one quote closes either.
    return quoted + "'";
}

std::string ShellQuotedPath(const std::filesystem::path& path) {
    return ShellQuoted(std::string_view(path.native()));
}

}  // namespace sapwick::cli
