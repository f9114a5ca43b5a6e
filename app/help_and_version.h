// The window program's --help and --version. They are answered before Qt starts, so that they
// work where there is no display (a shell over ssh, help2man at build time) and neither make a
// window nor write the settings file.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace sapwick {

// The text of --help.
std::string WindowUsageText();

// When one of the program's arguments (those after its name) is --help, -h or --version,
// prints the help or the version on standard output and returns the exit status; otherwise
// returns nothing and the window starts.
std::optional<int> AnswerHelpOrVersion(std::span<char* const> arguments);

}  // namespace sapwick
