#include "options.h"

#include <charconv>

namespace sapwick::cli {

namespace {

std::optional<FormattingLevel> LevelNamed(const std::string& name) {
    if (name == "maximum") return FormattingLevel::Maximum;
    if (name == "approximate") return FormattingLevel::Approximate;
    if (name == "clean") return FormattingLevel::Clean;
    return std::nullopt;
}

std::optional<unsigned> JobCount(const std::string& text) {
    unsigned count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end || count == 0) return std::nullopt;
    return count;
}

struct OptionDefinition {
    char shortName;  // 0 when there is none
    const char* longName;
    bool takesValue;
};

constexpr OptionDefinition kOptions[] = {
    {'l', "level", true}, {'o', "output", true}, {0, "replace", false}, {0, "prefix", false},
    {0, "out-dir", true}, {'j', "jobs", true},   {0, "stats", false},   {'q', "quiet", false},
    {'h', "help", false}, {0, "version", false},
};

// One option as written, its value taken from "=VALUE", from the rest of a short option
// ("-j8") or from the next argument.
struct Recognized {
    const OptionDefinition* definition = nullptr;
    std::string value;
    std::string error;
};

Recognized Recognize(const std::vector<std::string>& arguments, std::size_t& i) {
    const std::string& argument = arguments[i];
    const bool isLong = argument.rfind("--", 0) == 0;
    std::string name;
    std::optional<std::string> attached;
    if (isLong) {
        const std::size_t equals = argument.find('=');
        name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (equals != std::string::npos) attached = argument.substr(equals + 1);
    } else {
        name = argument.substr(1, 1);
        if (argument.size() > 2) attached = argument.substr(2);
    }
    for (const OptionDefinition& definition : kOptions) {
        const bool matches = isLong ? name == definition.longName
                                    : definition.shortName != 0 && name[0] == definition.shortName;
        if (!matches) continue;
        if (!definition.takesValue) {
            if (attached) return {nullptr, {}, "unknown option " + argument};
            return {&definition, {}, {}};
        }
        if (attached) return {&definition, *attached, {}};
        if (i + 1 >= arguments.size()) return {nullptr, {}, argument + " needs a value"};
        return {&definition, arguments[++i], {}};
    }
    return {nullptr, {}, "unknown option " + argument};
}

// The value of one recognized option stored in options; an error text, or "".
std::string Apply(const Recognized& option, Options& options, int& batchModes) {
    const std::string name = option.definition->longName;
    const std::string& value = option.value;
    if (name == "level") {
        const std::optional<FormattingLevel> level = LevelNamed(value);
        if (!level) return "unknown level \"" + value + "\": use maximum, approximate or clean";
        options.level = *level;
    } else if (name == "output") {
        if (value.empty()) return "-o needs a path";
        options.output = value;
    } else if (name == "out-dir") {
        if (value.empty()) return "--out-dir needs a folder";
        options.outputFolder = value;
        options.batchMode = BatchMode::OtherFolder;
        batchModes |= 4;
    } else if (name == "replace") {
        options.batchMode = BatchMode::ReplaceOriginal;
        batchModes |= 1;
    } else if (name == "prefix") {
        options.batchMode = BatchMode::PrefixOpt;
        batchModes |= 2;
    } else if (name == "jobs") {
        const std::optional<unsigned> jobs = JobCount(value);
        if (!jobs) return "--jobs needs a whole number of 1 or more, not \"" + value + "\"";
        options.jobs = *jobs;
    } else if (name == "stats") {
        options.stats = true;
    } else if (name == "quiet") {
        options.quiet = true;
    } else if (name == "help") {
        options.help = true;
    } else if (name == "version") {
        options.version = true;
    }
    return {};
}

// Which target the FILEs and the chosen options make; an error text, or "".
std::string ChooseTarget(Options& options, int batchModes) {
    if (batchModes != 0 && batchModes != 1 && batchModes != 2 && batchModes != 4) {
        return "give only one of --replace, --prefix and --out-dir";
    }
    const bool batch = batchModes != 0;
    const bool output = !options.output.empty();
    if (output && batch) return "-o does not go with --replace, --prefix or --out-dir";
    if (options.files.empty()) return "no FILE given";
    if (output && options.files.size() > 1) return "-o takes exactly one FILE";
    if (!batch && !output && options.files.size() > 1) {
        return "several FILEs need one of --replace, --prefix and --out-dir";
    }
    if (batch) {
        for (const std::string& file : options.files) {
            if (file == "-") return "standard input (\"-\") has no file to store a result beside";
        }
    }
    options.target = batch ? Target::Batch : output ? Target::OutputFile : Target::StandardOutput;
    return {};
}

}  // namespace

std::string UsageText() {
    return "Usage: sapwick-cli [OPTIONS] FILE...\n"
           "Shrinks and cleans HTML documents saved by Microsoft Word.\n"
           "\n"
           "  -l, --level LEVEL    maximum | approximate | clean (default approximate)\n"
           "  -o, --output PATH    one FILE: write the result to PATH and copy its pictures into\n"
           "                       the folder named after PATH, rewriting the references\n"
           "  (no -o, one FILE)    the result goes to standard output, pictures untouched;\n"
           "                       FILE \"-\" is standard input\n"
           "  --replace            batch: replace each FILE by its result\n"
           "  --prefix             batch: write opt-NAME beside each FILE\n"
           "  --out-dir DIR        batch: write each result into DIR, pictures into DIR/STEM\n"
           "  -j, --jobs N         documents optimized at once (default: the number of cores)\n"
           "  --stats              one JSON line per document on standard error, then one line\n"
           "                       of totals\n"
           "  -q, --quiet          no progress bar, no warnings\n"
           "  -h, --help           this text\n"
           "  --version            the program's version\n"
           "\n"
           "Several FILEs need exactly one of --replace, --prefix and --out-dir. A FILE that\n"
           "fails is named on standard error and never written over; the others go on.\n"
           "Exit status: 0 all done, 1 some FILE failed, 2 usage error.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    int batchModes = 0;  // one bit for each of --replace, --prefix and --out-dir
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-') {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        const Recognized option = Recognize(arguments, i);
        if (!option.definition) return {std::nullopt, option.error};
        if (std::string error = Apply(option, options, batchModes); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    if (options.help || options.version) return {options, {}};
    if (std::string error = ChooseTarget(options, batchModes); !error.empty()) {
        return {std::nullopt, error};
    }
    return {options, {}};
}

DocumentSettings DocumentSettingsOf(const Options& options) {
    DocumentSettings settings;
    settings.level = options.level;
    switch (options.target) {
        case Target::StandardOutput:
            settings.storage = ResultStorage::StandardOutput;
            break;
        case Target::OutputFile:
            settings.storage = ResultStorage::WithPictures;
            settings.resultPath = options.output;
            break;
        case Target::Batch:
            settings.storage = ResultStorage::Batch;
            break;
    }
    settings.batchMode = options.batchMode;
    settings.outputFolder = options.outputFolder;
    settings.checks = DocumentChecks::Open;
    return settings;
}

}  // namespace sapwick::cli
