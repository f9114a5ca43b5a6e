/*
 * Turns the words of a command line into Options or one error text, and Options into the settings
 * for optimizing documents. ParseOptions drives getopt_long; Apply stores each option it
 * recognizes, and OptionError words those it refuses. Rules that span several options wait for
 * ChooseTarget, which runs once the whole line is read, so options may come in any order.
 * DocumentSettingsOf relies on the target that ChooseTarget set, so it needs Options that passed
 * through it.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "sapwick/document_facts.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/pipeline/level_names.h"
#include "shell_quoted.h"

namespace sapwick::cli {

namespace {

// For an unsigned number from_chars takes no sign and no leading space, fails on an empty text and
// reports a number too large. Checking where it stopped refuses "4x", whose 4 alone would parse. 0
// is refused because in Options it means that no count was given, and Run then uses the number of
// cores.
std::optional<unsigned> JobCount(const std::string& text) {
    unsigned count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end || count == 0) return std::nullopt;
    return count;
}

// The one charset a result may be written in besides the document's own.
bool IsUtf8(const std::string& value) {
    const std::string lowered = AsciiLower(value);
    return lowered == "utf-8" || lowered == "utf8";
}

// A charset's name as documents write it: letters, digits and "-", "_", ".", ":", "+", so that
// it is safe to write into a document's META line.
bool IsCharsetName(const std::string& value) {
    // The ranges are spelled out so that the locale has no say in what a letter is. An empty value
    // needs its own test, since all_of is true of no characters.
    return !value.empty() && value.size() <= 40 &&
           std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == ':' || c == '+';
           });
}

// The values getopt_long gives the options without a short name.
enum LongOnly : int {
    // Starts above 255, so no value here can equal the character of a short option, which
    // getopt_long returns through the same int.
    kReplace = 256,
    kPrefix,
    kOutDir,
    kStats,
    kForce,
    kFilesFrom,
    kCharset,
    kVerify,
    kReport,
    kUpdate,
    kInputCharset,
    kExclude,
    kDryRun,
    kCopyOther,
    kParents,
};

// A ":" after a letter means that it takes a value, as l, o and j do. The table below must say the
// same of their long names.
constexpr char kShortOptions[] = ":l:o:j:qhr0V";  // ':' first: a missing value is told apart

// An option with a short name returns its letter, so one case in Apply serves both forms;
// --dry-run and --list share a value in the same way. The entry of nulls must stay last, because
// getopt_long and LongOptionsNamed both stop at it.
constexpr option kLongOptions[] = {
    {"level", required_argument, nullptr, 'l'},
    {"output", required_argument, nullptr, 'o'},
    {"replace", no_argument, nullptr, kReplace},
    {"prefix", no_argument, nullptr, kPrefix},
    {"out-dir", required_argument, nullptr, kOutDir},
    {"jobs", required_argument, nullptr, 'j'},
    {"stats", no_argument, nullptr, kStats},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"force", no_argument, nullptr, kForce},
    {"recursive", no_argument, nullptr, 'r'},
    {"files-from", required_argument, nullptr, kFilesFrom},
    {"null", no_argument, nullptr, '0'},
    {"charset", required_argument, nullptr, kCharset},
    {"verify", no_argument, nullptr, kVerify},
    {"report", required_argument, nullptr, kReport},
    {"update", no_argument, nullptr, kUpdate},
    {"input-charset", required_argument, nullptr, kInputCharset},
    {"exclude", required_argument, nullptr, kExclude},
    {"dry-run", no_argument, nullptr, kDryRun},
    {"list", no_argument, nullptr, kDryRun},
    {"copy-other", no_argument, nullptr, kCopyOther},
    {"parents", no_argument, nullptr, kParents},
    {nullptr, 0, nullptr, 0},
};

// The long options a name as written stands for: the one it names in full, else every one it
// abbreviates.
std::vector<const option*> LongOptionsNamed(std::string_view written) {
    // A full name is returned alone, even after abbreviations were found. Otherwise the table's
    // order is kept: "ver" gives version, then verify. A name that fits nothing gives an empty
    // list.
    std::vector<const option*> found;
    for (const option* o = kLongOptions; o->name != nullptr; ++o) {
        if (written == o->name) return {o};
        if (std::string_view(o->name).starts_with(written)) found.push_back(o);
    }
    return found;
}

// What getopt_long refused, said in our words. argument is the word that held the option.
std::string OptionError(int result, int shortName, std::string_view argument) {
    // A short option is shown by its letter alone, since its word may hold several, like -qx.
    if (!argument.starts_with("--")) {
        const std::string shown = "-" + std::string(1, static_cast<char>(shortName));
        return result == ':' ? shown + " needs a value" : "unknown option " + shown;
    }
    // The name ends at "=" if there is one: "--jobs=4" has it at 6, so 4 characters are taken from
    // position 2. Without one, npos - 2 is still far more than is left, and substr stops at the
    // end.
    const std::string_view written = argument.substr(2, argument.find('=') - 2);
    const std::vector<const option*> named = LongOptionsNamed(written);
    if (named.size() > 1) {
        std::string candidates;
        for (const option* o : named)
            candidates += std::string(candidates.empty() ? "" : ", ") + "--" + o->name;
        return "option --" + std::string(written) + " is ambiguous (" + candidates + ")";
    }
    if (named.empty()) return "unknown option " + ShellQuoted(argument);
    const std::string name = std::string("--") + named.front()->name;
    // With exactly one option named, ":" is a missing value, and the refusal that remains is a
    // value given to an option that takes none, as in --quiet=1.
    return result == ':' ? name + " needs a value" : name + " takes no value";
}

// One option getopt_long recognized, stored in options; an error text, or "".
std::string Apply(int option, const std::string& value, Options& options, int& batchModes) {
    // An option given twice keeps its last value, except --exclude, whose patterns add up. An
    // error may leave options partly filled; ParseOptions then drops them.
    switch (option) {
        case 'l': {
            const std::optional<FormattingLevel> level = LevelNamed(value);
            if (!level) return UnknownLevelText(value);
            options.level = *level;
            break;
        }
        case 'o':
            // An empty path must be refused here, since an empty options.output later means that
            // no -o was given. The same holds for the files of --files-from and --report.
            if (value.empty()) return "-o needs a path";
            options.output = value;
            break;
        case kOutDir:
            if (value.empty()) return "--out-dir needs a folder";
            options.outputFolder = value;
            options.batchMode = BatchMode::OtherFolder;
            // Setting a bit makes no difference when --out-dir is repeated, while --prefix with
            // --out-dir makes 2 | 4 = 6, which ChooseTarget refuses. batchMode alone would show
            // only the last one given.
            batchModes |= 4;
            break;
        case kReplace:
            options.batchMode = BatchMode::ReplaceOriginal;
            batchModes |= 1;
            break;
        case kPrefix:
            options.batchMode = BatchMode::PrefixOpt;
            batchModes |= 2;
            break;
        case 'j': {
            const std::optional<unsigned> jobs = JobCount(value);
            if (!jobs) return "--jobs needs a whole number of 1 or more, not \"" + value + "\"";
            options.jobs = *jobs;
            break;
        }
        case kStats:
            options.stats = true;
            break;
        case 'q':
            options.quiet = true;
            break;
        case kForce:
            options.force = true;
            break;
        case 'r':
            options.recursive = true;
            break;
        case kFilesFrom:
            if (value.empty()) return "--files-from needs a file (\"-\" for standard input)";
            options.filesFrom = value;
            break;
        case '0':
            options.nullSeparated = true;
            break;
        case kCharset:
            if (!IsUtf8(value)) {
                return "unknown charset \"" + value +
                       "\": --charset takes utf-8 (without it a result keeps its document's "
                       "code page)";
            }
            options.charset = ResultCharset::Utf8;
            break;
        case kVerify:
            options.verify = true;
            break;
        case kUpdate:
            options.update = true;
            break;
        case kInputCharset:
            // The characters are checked first, so KnownCharset is asked only about names of that
            // plain form.
            if (!IsCharsetName(value) || !KnownCharset(value)) {
                return "unknown charset \"" + value + "\" for --input-charset";
            }
            options.inputCharset = value;
            break;
        case kExclude:
            if (value.empty()) return "--exclude needs a pattern";
            options.excludes.push_back(value);
            break;
        case kDryRun:
            options.dryRun = true;
            break;
        case kCopyOther:
            options.copyOther = true;
            break;
        case kParents:
            options.parents = true;
            break;
        case kReport:
            if (value.empty()) return "--report needs a file";
            options.reportFile = value;
            break;
        case 'h':
            // Only noted here: the scan goes on, so a wrong option after --help is still an error.
            options.help = true;
            break;
        case 'V':
            options.version = true;
            break;
        // A value of kLongOptions without a case above would be accepted and have no effect, so a
        // new option needs both.
        default:
            break;
    }
    return {};
}

// Which target the FILEs and the chosen options make; an error text, or "".
std::string ChooseTarget(Options& options, int batchModes) {
    // Later checks build on earlier ones: past the one for several FILEs, a run that is no batch
    // has exactly one FILE and no list, and -o cannot meet a batch.
    if (batchModes != 0 && batchModes != 1 && batchModes != 2 && batchModes != 4) {
        return "give only one of --replace, --prefix and --out-dir";
    }
    const bool batch = batchModes != 0;
    const bool output = !options.output.empty();
    if (output && batch) return "-o does not go with --replace, --prefix or --out-dir";
    if (options.nullSeparated && options.filesFrom.empty()) return "-0 goes with --files-from";
    if (!options.filesFrom.empty() && !batch) {
        return "--files-from needs one of --replace, --prefix and --out-dir";
    }
    if (options.files.empty() && options.filesFrom.empty()) return "no FILE given";
    if (output && options.files.size() > 1) return "-o takes exactly one FILE";
    if (!batch && !output && options.files.size() > 1) {
        return "several FILEs need one of --replace, --prefix and --out-dir";
    }
    if (batch) {
        // One "-" among real files is enough to refuse the batch. Names inside a --files-from list
        // are not known yet at this point.
        for (const std::string& file : options.files) {
            if (file == "-") return "standard input (\"-\") has no file to store a result beside";
        }
    }
    // "-o -" is standard output, as no -o is.
    const bool toFile = output && options.output != "-";
    const bool outDir = batchModes == 4;
    if (options.copyOther && !(outDir && options.recursive)) {
        return "--copy-other goes with -r and --out-dir";
    }
    if (options.parents && !outDir) return "--parents goes with --out-dir";
    // Lets through an -o file, --prefix and --out-dir. Standard output leaves no result to compare
    // with, and --replace (bit 1) leaves no document beside its result.
    if (options.update && !toFile && !(batch && batchModes != 1)) {
        return "--update needs results in files of their own: -o, --prefix or --out-dir";
    }
    options.target = batch ? Target::Batch : toFile ? Target::OutputFile : Target::StandardOutput;
    return {};
}

}  // namespace

// The text is kept by hand, apart from kLongOptions and Apply, so a change to an option or a
// default must be made here too. The exit statuses for signals are 128 plus the signal's number,
// as Run returns them: SIGINT is 2 and gives 130, SIGTERM 15 gives 143, SIGHUP 1 gives 129.
std::string UsageText() {
    return "Usage: sapwick-cli [OPTIONS] FILE...\n"
           "Shrinks and cleans HTML documents saved by Microsoft Word.\n"
           "\n"
           "  -l, --level LEVEL    maximum | approximate | clean (default approximate)\n"
           "  -o, --output PATH    one FILE: write the result to PATH and copy its pictures into\n"
           "                       the folder named after PATH, rewriting the references;\n"
           "                       PATH \"-\" is standard output, and a FIFO, socket or\n"
           "                       device (/dev/null) gets the result as standard output does\n"
           "  (no -o, one FILE)    the result goes to standard output, pictures untouched;\n"
           "                       FILE \"-\" is standard input\n"
           "  --replace            batch: replace each FILE by its result\n"
           "  --prefix             batch: write opt-NAME beside each FILE\n"
           "  --out-dir DIR        batch: write each result into DIR, pictures into DIR/STEM\n"
           "  -r, --recursive      a FILE that is a folder stands for every .htm and .html file\n"
           "                       under it (any case), in the byte order of their paths; its\n"
           "                       tree is mirrored under the --out-dir folder (FOLDER/sub/x.htm\n"
           "                       goes to DIR/sub/x.htm, its pictures to DIR/sub/x/). Not\n"
           "                       walked: Word's picture folders (one holding filelist.xml, or\n"
           "                       named after a document beside it: NAME_files, NAME.files,\n"
           "                       NAME-Dateien...), the --out-dir folder, and symbolic links\n"
           "                       (to folders and files alike)\n"
           "  --exclude GLOB       leave out the documents, folders and other files whose name\n"
           "                       matches GLOB (a pattern with \"/\" is matched against\n"
           "                       their path below the folder given with -r, or as given);\n"
           "                       may be given several times\n"
           "  --copy-other         with -r and --out-dir: copy the tree's other files (style\n"
           "                       sheets, PDFs...) beside the results, keeping their times;\n"
           "                       not Word's picture folders, links or temporaries. One that\n"
           "                       is there already and differs is written over only with\n"
           "                       the --force option, or with --update when it is older\n"
           "  --parents            with --out-dir: keep each FILE's folders, as given, below DIR\n"
           "                       (sub/x.htm goes to DIR/sub/x.htm); a FILE must then lie\n"
           "                       below the current folder\n"
           "  --files-from LIST    batch: the FILEs named in LIST too, one per line (\"-\":\n"
           "                       standard input); an empty line names none\n"
           "  -0, --null           the names in LIST end with a NUL byte (find -print0)\n"
           "  --charset CHARSET    utf-8: write each result in UTF-8, converted from the charset\n"
           "                       its document declares (windows-1251 when none); a byte that\n"
           "                       is not text of it fails the FILE. Without it a result keeps\n"
           "                       its document's code page\n"
           "  --input-charset CS   the charset of a document that declares none (without it\n"
           "                       windows-1251): its result declares CS, and --charset\n"
           "                       converts from it\n"
           "  --verify             compare each result with its document before it is stored:\n"
           "                       one that lost words, pictures, internal links, table cells or\n"
           "                       line breaks, or left attribute text loose in a tag, fails its\n"
           "                       FILE and is written nowhere (nor are its pictures)\n"
           "  --dry-run, --list    say what would be done, and do nothing: each document and\n"
           "                       where its result would go, those that would be refused or\n"
           "                       are up to date, and what -r leaves out and why\n"
           "  -j, --jobs N         documents optimized at once (default: the number of cores)\n"
           "  --stats              the record of each document on standard error instead of\n"
           "                       its messages, one JSON line each: \"file\", \"status\"\n"
           "                       (stored, skipped, failed or verify_failed), \"reason\",\n"
           "                       \"result\", the sizes of the files as read and written\n"
           "                       (\"bytes_before\", \"bytes_after\"), \"tags_before\",\n"
           "                       \"tags_after\", \"pictures_copied\", \"pictures_skipped\" and\n"
           "                       \"warnings\"; then one line of totals (with --verify,\n"
           "                       \"verify_failed\" counts the FILEs that failed the check). A\n"
           "                       byte of a file name that is not UTF-8 text is written as\n"
           "                       \\udcXX (XX its value in hex), as Python's\n"
           "                       \"surrogateescape\" reads it back\n"
           "  --report FILE        write the records and the totals of --stats into FILE, each\n"
           "                       record as soon as its document is done\n"
           "  --update             leave a FILE whose result is there already, is complete\n"
           "                       (its pictures too) and is newer than the FILE (\"up to\n"
           "                       date\"): a run goes on where an earlier one stopped; goes\n"
           "                       with -o, --prefix and --out-dir\n"
           "  --force              optimize also a FILE that is a result of this program\n"
           "                       (by default it is left as it is, as one that another run\n"
           "                       is optimizing at the same time is), and write over a file\n"
           "                       in the --out-dir folder that is not one of its results\n"
           "                       (by default such a FILE fails)\n"
           "  -q, --quiet          no progress bar, no warnings, no notes of FILEs left as\n"
           "                       they are\n"
           "  -h, --help           this text\n"
           "  -V, --version        the program's version\n"
           "\n"
           "Long options may be shortened to any unambiguous start (--repl), and options may\n"
           "follow the FILEs; \"--\" ends the options.\n"
           "Several FILEs, a folder with -r and --files-from need exactly one of --replace,\n"
           "--prefix and --out-dir. A FILE that fails is named on standard error and never\n"
           "written over; the others go on.\n"
           "SIGINT, SIGTERM and SIGHUP start no further FILE: those being written are\n"
           "finished, then the run ends with 130, 143 or 129 (a second signal ends it at once).\n"
           "Exit status: 0 all done, 1 some FILE failed, 2 usage error.\n";
}

// The result holds either options or an error text, never both. The first option refused ends the
// scan, so one mistake is told at a time.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    // getopt_long permutes the words it is given, so it gets copies.
    std::vector<std::string> words = {"sapwick-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, so words must not grow from here on: a short
    // text may be stored inside its string object and would move with it.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    Options options;
    int batchModes = 0;  // one bit for each of --replace, --prefix and --out-dir
    // getopt_long works through global variables (optind, opterr, optarg, optopt), so two parses
    // must not run at the same time.
    optind = 0;          // a fresh scan (glibc), whatever was parsed before
    opterr = 0;          // the errors are worded below
    for (;;) {
        const int result = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (result == -1) break;
        if (result == '?' || result == ':') {
            return {std::nullopt, OptionError(result, optopt, argv[optind - 1])};
        }
        // optarg is null for an option without a value, and a string cannot be made from null.
        // Apply then gets "", as it also does for an empty value such as --out-dir=.
        const std::string value = optarg != nullptr ? optarg : "";
        if (std::string error = Apply(result, value, options, batchModes); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    // getopt_long moves words that are no options behind those that are, so the FILEs run from
    // optind to the end in the order given. A lone "-" is among them, as is whatever follows "--".
    for (int i = optind; i < argc; ++i)
        options.files.emplace_back(argv[static_cast<std::size_t>(i)]);
    // Returned before ChooseTarget, which would refuse a bare --help for want of a FILE.
    if (options.help || options.version) return {options, {}};
    if (std::string error = ChooseTarget(options, batchModes); !error.empty()) {
        return {std::nullopt, error};
    }
    return {options, {}};
}

// Expects a target already chosen. The write batch is not set here: Run adds it, and only for a
// batch of more than one document.
DocumentSettings DocumentSettingsOf(const Options& options) {
    DocumentSettings settings;
    settings.level = options.level;
    switch (options.target) {
        case Target::StandardOutput:
            settings.storage = ResultStorage::StandardOutput;
            break;
        case Target::OutputFile:
            settings.storage = ResultStorage::WithPictures;
            // A batch leaves resultPath alone, as one path could not serve several documents.
            settings.resultPath = options.output;
            break;
        case Target::Batch:
            settings.storage = ResultStorage::Batch;
            break;
    }
    settings.batchMode = options.batchMode;
    settings.outputFolder = options.outputFolder;
    settings.checks = DocumentChecks::Open;
    // --force lifts two guards at once: passing over a FILE that is already a result, and refusing
    // to write over a file in the --out-dir folder that is not one. Describe makes its name-taken
    // test depend on --force as well, so a change here must be made there too for a dry run to
    // foretell the real one.
    settings.skipOwnResults = !options.force;
    settings.keepOtherFiles = !options.force;
    settings.skipUpToDate = options.update;
    settings.inputCharset = options.inputCharset;
    settings.lockDocument = true;
    settings.makeOutputFolder = true;  // a tree's sub-folders below --out-dir
    settings.charset = options.charset;
    settings.verify = options.verify;
    return settings;
}

}  // namespace sapwick::cli
