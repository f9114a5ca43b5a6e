// Arguments that make no run: usage errors exit with 2 and one line that says what is wrong, then
// where the help is, before any file is read or written; --help and --version answer on standard
// output.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// One row of the table below: the arguments of a run and the error expected for them.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string error;  // what the first line of standard error says after "sapwick-cli: "
};

TEST(UsageTest, WrongArgumentsAreUsageErrors) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p>a</p>"));
    WriteBytes(temp / "b.htm", WordDocument("<p>b</p>"));
    // Messages give an abbreviated option its full name: "--repl=yes" is reported as --replace and
    // "--lev" as --level. "--rep" fits both --replace and --report, so it is refused with the
    // candidates. In a group of short options only the unknown letter is named, hence "-x" for
    // "-qx". A number must be whole to its end: "4x" is not read as 4. No file "list" exists, yet
    // the rows that name it get the error about the mode, which is found before the list is
    // opened.
    const std::vector<UsageCase> cases = {
        {{}, "no FILE given"},
        {{"--replace"}, "no FILE given"},
        {{"--frobnicate", "a.htm"}, "unknown option --frobnicate"},
        {{"-x", "a.htm"}, "unknown option -x"},
        {{"--stats=yes", "a.htm"}, "--stats takes no value"},
        {{"--replace=yes", "a.htm"}, "--replace takes no value"},
        {{"--repl=yes", "a.htm"}, "--replace takes no value"},
        {{"--rep", "a.htm"}, "option --rep is ambiguous (--replace, --report)"},
        {{"--frob=1", "a.htm"}, "unknown option --frob=1"},
        {{"--o", "x.htm", "a.htm"}, "option --o is ambiguous (--output, --out-dir)"},
        {{"-qx", "a.htm"}, "unknown option -x"},
        {{"a.htm", "-l"}, "-l needs a value"},
        {{"a.htm", "--lev"}, "--level needs a value"},
        {{"--level", "tidy", "a.htm"}, "unknown level \"tidy\": use maximum, approximate or clean"},
        {{"a.htm", "--level"}, "--level needs a value"},
        {{"a.htm", "b.htm"}, "several FILEs need one of --replace, --prefix and --out-dir"},
        {{"--replace", "--prefix", "a.htm"}, "give only one of --replace, --prefix and --out-dir"},
        {{"--prefix", "--out-dir", "out", "a.htm", "b.htm"},
         "give only one of --replace, --prefix and --out-dir"},
        {{"-o", "out.htm", "--replace", "a.htm"},
         "-o does not go with --replace, --prefix or --out-dir"},
        {{"-o", "out.htm", "a.htm", "b.htm"}, "-o takes exactly one FILE"},
        {{"--output="}, "-o needs a path"},
        {{"--out-dir=", "a.htm"}, "--out-dir needs a folder"},
        {{"--replace", "-"}, "standard input (\"-\") has no file to store a result beside"},
        {{"--jobs", "0", "a.htm"}, "--jobs needs a whole number of 1 or more, not \"0\""},
        {{"-j", "many", "a.htm"}, "--jobs needs a whole number of 1 or more, not \"many\""},
        {{"-j4x", "a.htm"}, "--jobs needs a whole number of 1 or more, not \"4x\""},
        {{"--files-from", "list"}, "--files-from needs one of --replace, --prefix and --out-dir"},
        {{"--files-from", "list", "-o", "x.htm"},
         "--files-from needs one of --replace, --prefix and --out-dir"},
        {{"--files-from=", "--replace"}, "--files-from needs a file (\"-\" for standard input)"},
        {{"--replace", "-0", "a.htm"}, "-0 goes with --files-from"},
        {{"--replace", "--files-from", "-", "-"},
         "standard input (\"-\") has no file to store a result beside"},
        {{"--charset", "latin1", "a.htm"},
         "unknown charset \"latin1\": --charset takes utf-8 (without it a result keeps its "
         "document's code page)"},
        {{"--charset", "windows-1251", "a.htm"},
         "unknown charset \"windows-1251\": --charset takes utf-8 (without it a result keeps its "
         "document's code page)"},
        {{"a.htm", "--charset"}, "--charset needs a value"},
        {{"--verify=yes", "a.htm"}, "--verify takes no value"},
        {{"--rec=yes", "a.htm"}, "--recursive takes no value"},
    };
    // Taken once before all rows and compared once after them, so a file written by any of the
    // runs shows.
    const auto before = FolderContents(temp.Path());
    for (const UsageCase& c : cases) {
        // Brackets around each argument keep the borders visible in a failure message, where
        // "--level tidy" as one argument would otherwise look like two.
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += " [" + argument + "]";
        SCOPED_TRACE(shown);
        const CliRun run = RunCli(c.arguments, temp.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // The whole of standard error is compared, so a second complaint about the same arguments
        // would fail the row.
        EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"sapwick-cli: " + c.error,
                                                            "Try 'sapwick-cli --help'."}));
    }
    EXPECT_EQ(FolderContents(temp.Path()), before) << "a usage error touches no file";
}

TEST(UsageTest, OptionsTakeTheirValuesInEveryForm) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p class=MsoNormal>a</p>"));
    // The long option with its value as a separate argument is the reference for every other form.
    const std::string expected = RunCli({"--level", "clean", "a.htm"}, temp.Path()).out;
    // Stops the test if the reference run printed nothing, since equal empty outputs would say
    // nothing about the forms.
    ASSERT_FALSE(expected.empty());
    // A short option takes the rest of its argument as its value, and options without a value may
    // stand before it: "-qlclean" is -q, then -l with "clean". An abbreviated long option takes
    // "=" like a full one. Giving the number of jobs three times is accepted, and neither it nor
    // -q changes what is printed.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-l", "clean", "a.htm"},
             {"-lclean", "a.htm"},
             {"--level=clean", "a.htm"},
             {"a.htm", "--level", "clean"},
             {"-j2", "--jobs=3", "-j", "1", "-l", "clean", "a.htm"},
             {"--lev", "clean", "a.htm"},
             {"--le=clean", "a.htm"},
             {"-qlclean", "a.htm"},
             {"-qj2", "-l", "clean", "a.htm"},
         }) {
        const CliRun run = RunCli(arguments, temp.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

TEST(UsageTest, OptionsMayBeAbbreviatedAndStandAfterTheFiles) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p class=MsoNormal>a</p>"));
    WriteBytes(temp / "b.htm", WordDocument("<p class=MsoNormal>b</p>"));
    // Both references come from single runs to standard output, made before the batch run adds its
    // results to the folder.
    const std::string a = RunCli({"a.htm"}, temp.Path()).out;
    const std::string b = RunCli({"b.htm"}, temp.Path()).out;
    // --pre stands for --prefix, which takes no value, so the b.htm after it is still a FILE.
    const CliRun run = RunCli({"a.htm", "--pre", "b.htm", "--st"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(temp / "opt-a.htm"), a);
    EXPECT_EQ(ReadBytes(temp / "opt-b.htm"), b);
    // One line for each of the two documents and one for the totals.
    EXPECT_EQ(Lines(run.err).size(), 3u) << "--st is --stats: " << run.err;
}

TEST(UsageTest, ADoubleDashEndsTheOptions) {
    TempFolder temp;
    // Without "--" the leading dash would make this name a group of short options.
    WriteBytes(temp / "-n.htm", WordDocument("<p class=MsoNormal>a</p>"));
    const CliRun run = RunCli({"--", "-n.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("<body"), std::string::npos);
}

TEST(UsageTest, HelpAndVersionAnswerOnStandardOutput) {
    TempFolder temp;
    for (const char* help : {"-h", "--help"}) {
        const CliRun run = RunCli({help}, temp.Path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // Looks only for each name somewhere in the help, so the wording and layout are free to
        // change; a new option is covered only once it is added to this list.
        for (const char* option :
             {"--level",      "--output",  "--replace", "--prefix",     "--out-dir",
              "--jobs",       "--stats",   "--quiet",   "--version",    "--recursive",
              "--files-from", "--null",    "--charset", "--verify",     "--report",
              "--update",     "--dry-run", "--list",    "--copy-other", "--input-charset",
              "--exclude",    "--parents"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
    }
    for (const char* version : {"-V", "--version"}) {
        const CliRun run = RunCli({version}, temp.Path());
        EXPECT_EQ(run.exitCode, 0);
        // The whole output is compared, line end included, so this text must change together with
        // the version of the program.
        EXPECT_EQ(run.out, "sapwick-cli 2.1\n");
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
