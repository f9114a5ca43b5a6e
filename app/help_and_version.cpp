/*
 * Compares the arguments in order with the few options answered without a window, and writes the
 * matching text to standard output with C stdio.
 */
#include "help_and_version.h"

#include <cstdio>
#include <string_view>

#include "sapwick/version.h"

namespace sapwick {

std::string WindowUsageText() {
    return "Usage: sapwick [FILE]...\n"
           "Shrinks and cleans HTML documents saved by Microsoft Word, in a window.\n"
           "\n"
           "The FILEs are opened as a drop of them onto the window opens them: one .htm or\n"
           ".html page as a single document, several pages of one folder as a batch; a\n"
           "notice names every other FILE and why it was not opened.\n"
           "\n"
           "  -h, --help           this text\n"
           "  --version            the program's version\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME...) are Qt's; every other argument\n"
           "is a FILE. sapwick-cli does the same work from a shell, for scripts and large\n"
           "batches.\n";
}

// The first match wins: "a.htm --version --help" skips the file name, prints the version and never
// reaches --help.
std::optional<int> AnswerHelpOrVersion(std::span<char* const> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::fputs(WindowUsageText().c_str(), stdout);
            return 0;
        }
        if (argument == "--version") {
            // SAPWICK_VERSION must be a string literal, since the compiler joins it to its
            // neighbours; fputs adds no newline itself.
            std::fputs("sapwick " SAPWICK_VERSION "\n", stdout);
            return 0;
        }
    }
    // Also reached with no arguments; main tests for presence, so a status of 0 still ends the
    // program.
    return std::nullopt;
}

}  // namespace sapwick
