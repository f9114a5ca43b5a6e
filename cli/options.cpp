#include "options.h"

namespace sapwick::cli {

namespace {

std::optional<FormattingLevel> LevelNamed(const std::string& name) {
    if (name == "maximum") return FormattingLevel::Maximum;
    if (name == "approximate") return FormattingLevel::Approximate;
    if (name == "clean") return FormattingLevel::Clean;
    return std::nullopt;
}

}  // namespace

std::string UsageText() {
    return "Usage: sapwick-cli [OPTIONS] FILE\n"
           "Shrinks and cleans an HTML document saved by Microsoft Word.\n"
           "\n"
           "  -l, --level LEVEL    maximum | approximate | clean (default approximate)\n"
           "  --stats              one JSON line of statistics on standard error\n"
           "  -h, --help           this text\n"
           "  --version            the program's version\n"
           "\n"
           "FILE \"-\" is standard input; the result goes to standard output.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-') {
            options.files.push_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "-l" || argument == "--level" ||
                   argument.rfind("--level=", 0) == 0) {
            std::string value;
            if (argument.rfind("--level=", 0) == 0) {
                value = argument.substr(8);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return {std::nullopt, argument + " needs a level: maximum, approximate or clean"};
            }
            const std::optional<FormattingLevel> level = LevelNamed(value);
            if (!level)
                return {std::nullopt,
                        "unknown level \"" + value + "\": use maximum, approximate or clean"};
            options.level = *level;
        } else {
            return {std::nullopt, "unknown option " + argument};
        }
    }
    if (!options.help && !options.version && options.files.size() != 1) {
        return {std::nullopt, options.files.empty() ? "no FILE given" : "give exactly one FILE"};
    }
    return {options, {}};
}

}  // namespace sapwick::cli
