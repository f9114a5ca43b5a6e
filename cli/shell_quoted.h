// Names in the command line's messages, quoted where they hold bytes that would break the line or
// reach the terminal as commands (a line end, an ESC), as GNU tools quote them: the name can be
// copied back into a shell, and each message stays one line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sapwick::cli {

// name as it is when it holds no control character (C0, DEL, or a C1 one written in UTF-8);
// else in single quotes, each run of such characters written as $'...' with C escapes (\n, \t)
// or octal ones (\033): "a\nb" becomes 'a'$'\n''b'.
std::string ShellQuoted(std::string_view name);
std::string ShellQuotedPath(const std::filesystem::path& path);

}  // namespace sapwick::cli
