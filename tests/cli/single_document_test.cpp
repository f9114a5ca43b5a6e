// One FILE: to standard output (or from standard input), or with -o to a chosen path that
// takes its pictures along.
#include <fcntl.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <algorithm>

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "sapwick/verify/document_words.h"

namespace sapwick::cli_testing {
namespace {

// Runs the program, chiefly on a single document, and compares its exit code, both output streams
// and the files it leaves with what is expected. Each test works in a temporary folder of its own
// and often takes a snapshot of it first, so that anything written by a run that should write
// nothing is noticed. The first group covers standard output and input, the second documents with
// NUL bytes, the third -o with its pictures and the targets it refuses. Where a test needs special
// standard streams, it hands RunCli a function that sets up the descriptors before the program
// starts.
const fs::path kGolden = fs::path(SAPWICK_SOURCE_DIR) / "tests" / "engine" / "golden";

TEST(StandardOutputTest, TheResultAtEachLevelIsTheOptimizedDocument) {
    TempFolder temp;
    for (const char* level : {"maximum", "approximate", "clean"}) {
        SCOPED_TRACE(level);
        const CliRun run = RunCli({"--level", level, SampleDocument().string()}, temp.Path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // The level is part of the stored file's name: "clean" is compared with sample.clean.htm.
        EXPECT_EQ(run.out, ReadBytes(kGolden / (std::string("sample.") + level + ".htm")));
    }
    EXPECT_TRUE(FolderContents(temp.Path()).empty()) << "standard output leaves the pictures alone";
}

TEST(StandardOutputTest, StandardInputGivesTheSameResultAsTheFile) {
    TempFolder temp;
    const CliRun fromFile = RunCli({SampleDocument().string()}, temp.Path());
    const CliRun fromInput = RunCli({"--stats", "-"}, temp.Path(), ReadBytes(SampleDocument()));
    EXPECT_EQ(fromInput.exitCode, 0);
    EXPECT_EQ(fromInput.out, fromFile.out);
    ASSERT_EQ(Lines(fromInput.err).size(), 2u) << fromInput.err;
    // The size after comes from the run on the file, but 3644, 50 and 25 are fixed figures of the
    // sample, so a change to the sample means changing them here.
    EXPECT_EQ(Lines(fromInput.err)[0],
              "{\"file\":\"standard input\",\"status\":\"stored\",\"bytes_before\":3644,"
              "\"bytes_after\":" +
                  std::to_string(fromFile.out.size()) +
                  ",\"tags_before\":50,\"tags_after\":25,\"pictures_copied\":0,"
                  "\"pictures_skipped\":0}");
}

TEST(StandardOutputTest, StatisticsAreOneLineForTheDocumentAndOneOfTotals) {
    TempFolder temp;
    // The four tags counted before are <p>, <span>, </span> and </p>; two are left in the result.
    const std::string page = WordDocument("<p class=MsoNormal><span lang=EN-US>Words</span></p>");
    WriteBytes(temp / "report.htm", page);
    const CliRun run = RunCli({"--stats", "report.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    // With a single document the totals repeat its own figures, so one string serves both lines.
    const std::string figures = "\"bytes_before\":" + std::to_string(page.size()) +
                                ",\"bytes_after\":" + std::to_string(run.out.size()) +
                                ",\"tags_before\":4,\"tags_after\":2";
    EXPECT_EQ(lines[0], "{\"file\":\"report.htm\",\"status\":\"stored\"," + figures +
                            ",\"pictures_copied\":0,\"pictures_skipped\":0}");
    EXPECT_EQ(lines[1], "{\"files\":1,\"failed\":0,\"skipped\":0," + figures +
                            ",\"stored\":1,\"pictures_copied\":0,\"pictures_skipped\":0}");
}

// The sizes are those of the files as read and as written, not of the text between: a document
// whose lines end with LF alone is read with CR LF, a UTF-16 one as UTF-8, and a result is
// written with CR LF after its last line, or in UTF-8.
TEST(StandardOutputTest, TheSizesAreThoseOfTheFilesReadAndWritten) {
    TempFolder temp;
    // The byte \xe9 is an e with acute accent in windows-1252 and takes two bytes in UTF-8, so the
    // case with --charset utf-8 writes a text of another length.
    std::string lf = WordDocument("<p class=MsoNormal>Caf\xe9 one</p>");
    // Erasing the CR leaves at on the LF, from where the search goes on, so the loop needs no step
    // of its own.
    for (std::size_t at = 0; (at = lf.find("\r\n", at)) != std::string::npos;)
        lf.erase(at, 1);
    // The byte order mark of little-endian UTF-16. Below, each character gets a zero byte after
    // it, which is right only while the page is plain ASCII; the file has twice the page's bytes
    // plus 2.
    std::string utf16 = "\xff\xfe";
    for (const char c : WordDocument("<p class=MsoNormal>two</p>")) {
        utf16 += c;
        utf16 += '\0';
    }
    WriteBytes(temp / "lf.htm", lf);
    WriteBytes(temp / "utf16.htm", utf16);
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"lf.htm"},
                                               {"utf16.htm"},
                                               {"--charset", "utf-8", "lf.htm"},
                                               {"-o", "out.htm", "lf.htm"}}) {
        SCOPED_TRACE(arguments.front());
        // Works on a copy, because the first and last elements of arguments still tell the target
        // and the file read further down.
        std::vector<std::string> withStats = arguments;
        withStats.insert(withStats.begin(), "--stats");
        const CliRun run = RunCli(withStats, temp.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string written =
            arguments.front() == "-o" ? ReadBytes(temp / "out.htm") : run.out;
        const std::string read = ReadBytes(temp / arguments.back());
        // The comma after each number is part of the search, so that a size of 12 cannot match the
        // beginning of 123.
        EXPECT_NE(
            Lines(run.err)[0].find(",\"bytes_before\":" + std::to_string(read.size()) +
                                   ",\"bytes_after\":" + std::to_string(written.size()) + ","),
            std::string::npos)
            << run.err;
    }
}

TEST(StandardOutputTest, AFailedWriteSaysWhy) {
    TempFolder temp;
    WriteBytes(temp / "report.htm", WordDocument("<p class=MsoNormal>a</p>"));
    // Standard output is a pipe that nobody reads any more.
    const BeforeStart closedPipe = [] {
        int ends[2];
        if (::pipe(ends) != 0) return false;
        ::close(ends[0]);
        // With the read end closed, a write fails with EPIPE and also raises SIGPIPE, which by
        // default ends the process. Exit code 1 with a message shows that the program outlives the
        // signal.
        return ::dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO;
    };
    const CliRun run = RunCli({"report.htm"}, temp.Path(), "", closedPipe);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "report.htm: result not written to standard output (Broken pipe)\n");
}

TEST(StandardOutputTest, AnEmptyFileNameIsShownInQuotes) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p class=MsoNormal>a</p>"));
    const CliRun one = RunCli({""}, temp.Path());
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(one.err, "\"\": cannot be read (No such file or directory)\n");
    // The empty name fails alone: the exit code is 1, yet a.htm beside it still gets its result.
    const CliRun batch = RunCli({"--prefix", "", "a.htm"}, temp.Path());
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.err, "\"\": cannot be read (No such file or directory)\n");
    EXPECT_TRUE(fs::exists(temp / "opt-a.htm"));
}

// A Word page whose line 12 begins with a NUL byte, with "</html>" at its end.
std::string NulInLine12() {
    std::string text = "<html><head><title>Microsoft Word</title></head><body>\r\n";
    for (int line = 2; line < 12; ++line)
        text += "<p>line " + std::to_string(line) + "</p>\r\n";
    // The NUL byte is built by count, because a string made from a literal would end at it.
    text += std::string(1, '\0') + "<p>hidden</p>\r\n</body>\r\n</html>\r\n";
    return text;
}

// What is tricky: the line model's C-string rule cuts "alpha\0beta gamma delta" to "alpha", a text
// that looks whole and passes every check made of it. Such a document fails in every mode, with
// the line of its NUL byte, and nothing is written: not a result, not a picture, not over it.
TEST(NulByteTest, TextANulByteWouldDropFailsTheDocumentInEveryMode) {
    TempFolder temp;
    std::string page = WordDocument(
        "<p class=MsoNormal>one</p>\r\n<p class=MsoNormal><img src=\"report_files/image001.gif\">"
        "alpha_beta gamma delta</p>");
    // The underscore only holds the place: five characters after the start of "alpha_" it becomes
    // the NUL byte, which a literal could not carry into the string.
    page[page.find("alpha_") + 5] = '\0';
    // Counted from the page itself, as the line feeds before "alpha" plus one, so the test does
    // not depend on how many lines WordDocument puts before the body.
    const std::size_t line =
        1 +
        static_cast<std::size_t>(std::count(
            page.begin(), page.begin() + static_cast<std::ptrdiff_t>(page.find("alpha")), '\n'));
    WriteBytes(temp / "docs" / "x.htm", page);
    WriteBytes(temp / "docs" / "report_files" / "image001.gif", "GIF89a one");
    // Made before the snapshot, so that the existing output folder is no difference and only
    // something new inside it would be.
    fs::create_directories(temp / "out");
    const std::string said = "x.htm: line " + std::to_string(line) +
                             " holds a NUL byte; the text after it would be lost\n";
    const auto before = FolderContents(temp.Path());
    // Neither --verify nor --force lets such a document through, and all six ways of running must
    // give the same message.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"x.htm"},
             {"-o", "../out/x.htm", "x.htm"},
             {"--replace", "x.htm"},
             {"--replace", "--verify", "--force", "x.htm"},
             {"--prefix", "x.htm"},
             {"--out-dir", "../out", "x.htm"},
         }) {
        SCOPED_TRACE(arguments.front());
        const CliRun run = RunCli(arguments, temp / "docs");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, said);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FolderContents(temp.Path()), before);
    }
    // The program gets the file itself as its standard input. The name is relative, so this relies
    // on running in the folder given to RunCli.
    const BeforeStart inputIsX = [] {
        const int fd = ::open("x.htm", O_RDONLY);
        return fd >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    };
    const CliRun piped = RunCli({"-"}, temp / "docs", "", inputIsX);
    EXPECT_EQ(piped.exitCode, 1);
    // The first 7 characters of the message are "x.htm: "; the rest, from "line" on, is the same
    // for standard input.
    EXPECT_EQ(piped.err, "standard input: " + said.substr(7));
    EXPECT_EQ(piped.out, "");
}

// NUL bytes with nothing but blanks after them in their line lose no text: the document is
// optimized, and --verify, which compares the result with the bytes of the file as read, finds
// nothing lost.
TEST(NulByteTest, NulBytesThatCutNoTextLeaveTheDocumentWhole) {
    TempFolder temp;
    std::string page = WordDocument("<p class=MsoNormal>alpha beta</p>__  \r\n<p>gamma</p>");
    // Two NUL bytes take the place of the underscores, with only two blanks between them and the
    // end of the line.
    page.replace(page.find("__"), 2, std::string(2, '\0'));
    // Three more NUL bytes follow the end of the page, so the check for </html> has to cope with
    // them as well.
    WriteBytes(temp / "x.htm", page + std::string(3, '\0'));
    const CliRun run = RunCli({"--verify", "x.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("alpha beta"), std::string::npos);
    EXPECT_NE(run.out.find("gamma"), std::string::npos);
}

struct CheckCase {
    // Serves as the file's name, as the argument of the run and as the label of the case.
    std::string name;
    std::string bytes;  // the file's content; no file at all when it is "<none>"
    int exitCode;
    std::string err;  // standard error, exactly
    bool resultShown;
};

TEST(StandardOutputTest, TheChecksOfOpenDecideWhatIsWritten) {
    // Every case but the last fails with 1 and shows no result. The last shows that </HTML> in
    // capitals counts as the end and that a page from elsewhere is optimized with a warning.
    const std::vector<CheckCase> cases = {
        {"report.htm", "<html><body><p>plain</p></body>", 1,
         "report.htm: not an HTML file (no </html> at its end)\n", false},
        {"empty.htm", "", 1, "empty.htm: not an HTML file (no </html> at its end)\n", false},
        {"tail.htm", WordDocument("x") + std::string(30, ' '), 1,
         "tail.htm: not an HTML file (no </html> at its end)\n", false},
        {"nobody.htm", "<html><head><title>Microsoft Word</title></head></html>", 1,
         "nobody.htm: no <body> tag: nothing to optimize\n", false},
        // A FILE that is not there is a failed FILE, as in a batch: 1, not a usage error.
        {"missing.htm", "<none>", 1, "missing.htm: cannot be read (No such file or directory)\n",
         false},
        // The line model would end the text at a NUL byte that opens a line, and lose the rest.
        {"nul.htm", NulInLine12(), 1,
         "nul.htm: line 12 holds a NUL byte; the text after it would be lost\n", false},
        {"other.htm", "<html><body><p>plain</p></body>\r\n</HTML>", 0,
         "other.htm: warning: not a Microsoft Word document; the result may be unexpected\n", true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        if (c.bytes != "<none>") WriteBytes(temp / c.name, c.bytes);
        const CliRun run = RunCli({c.name}, temp.Path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(!run.out.empty(), c.resultShown);
        const CliRun quiet = RunCli({"-q", c.name}, temp.Path());
        EXPECT_EQ(quiet.exitCode, c.exitCode);
        EXPECT_EQ(quiet.err, c.exitCode == 0 ? "" : c.err) << "quiet leaves out only warnings";
    }
}

TEST(OutputFileTest, ADashIsStandardOutput) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "report.htm");
    const CliRun plain = RunCli({"report.htm"}, temp.Path());
    const auto before = FolderContents(temp.Path());
    const CliRun run = RunCli({"-o", "-", "report.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(FolderContents(temp.Path()), before) << "no file \"-\", no picture folder";
}

TEST(OutputFileTest, ThePathOfTheFileItselfIsRefused) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "g.htm");
    // The target of a symbolic link is read from the link's own folder, so the bare name is
    // enough.
    fs::create_symlink("g.htm", temp / "link.htm");
    const auto before = FolderContents(temp.Path());
    // Leaves the folder and comes back in by its name, a path that equals "g.htm" only once it is
    // resolved.
    const std::string throughParent = "../" + temp.Path().filename().string() + "/g.htm";
    for (const std::string& output :
         {std::string("g.htm"), std::string("./g.htm"), throughParent, std::string("link.htm")}) {
        SCOPED_TRACE(output);
        const CliRun run = RunCli({"-o", output, "g.htm"}, temp.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "g.htm: -o would replace the document itself (use --replace)\n");
        EXPECT_EQ(FolderContents(temp.Path()), before);
    }
}

// What is tricky: standard input has no name to compare with -o; only its device and inode tell
// that the shell opened the very file -o names (or another name of it) as the document.
TEST(OutputFileTest, StandardInputThatIsTheFileItselfIsRefused) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "g.htm");
    // A hard link is a second name of the same inode, and resolving paths would not reveal that
    // the two names are one file.
    fs::create_hard_link(temp / "g.htm", temp / "other-name.htm");
    WriteDocumentWithPictures(temp / "docs" / "report.htm");
    const auto before = FolderContents(temp.Path());
    for (const char* output : {"g.htm", "other-name.htm"}) {
        SCOPED_TRACE(output);
        const BeforeStart inputIsG = [] {
            const int fd = ::open("g.htm", O_RDONLY);
            return fd >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
        };
        const CliRun run = RunCli({"-o", output, "-"}, temp.Path(), "", inputIsG);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  "standard input: -o would replace the document itself (use --replace)\n");
        EXPECT_EQ(FolderContents(temp.Path()), before);
    }
    // Another file on standard input is optimized into the file -o names.
    const BeforeStart inputIsReport = [] {
        const int fd = ::open("docs/report.htm", O_RDONLY);
        return fd >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    };
    // The same -o as in the first refused case, now with another file as input: what is refused is
    // writing over the input, not writing over an existing file.
    const CliRun run = RunCli({"-o", "g.htm", "-"}, temp.Path(), "", inputIsReport);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadBytes(temp / "g.htm"), before.at("g.htm"));
}

TEST(OutputFileTest, ThePicturesGoIntoTheFolderNamedAfterThePath) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "docs" / "report.htm");
    // The result with its references unchanged, from which the expected text is made by exchanging
    // the folder name.
    const std::string onScreen = RunCli({"docs/report.htm"}, temp.Path()).out;
    fs::create_directories(temp / "out");
    const CliRun run = RunCli({"-o", "out/new.htm", "docs/report.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::string expected = onScreen;
    // The 13 characters of "report_files/" become "new/", which does not contain the searched
    // text, so the loop comes to an end.
    for (std::size_t at = 0; (at = expected.find("report_files/", at)) != std::string::npos;)
        expected.replace(at, 13, "new/");
    // The folder takes the output's name without .htm, and only the two pictures and the result
    // may be there.
    EXPECT_EQ(FolderContents(temp / "out"), (std::map<std::string, std::string>{
                                                {"new", "<folder>"},
                                                {"new/image001.gif", "GIF89a one docs"},
                                                {"new/image002.gif", "GIF89a two docs"},
                                                {"new.htm", expected},
                                            }));
}

TEST(OutputFileTest, PicturesTravelByTheFormOfThePathAndOfTheirReferences) {
    TempFolder temp;
    WriteBytes(temp / "report_files" / "image001.gif", "GIF89a one");
    // One reference written with "./" and 2,000 without make the 2,001 counted below, all of them
    // to the same picture.
    std::string body = "<p class=MsoNormal><img src=\"./report_files/image001.gif\"></p>\r\n";
    for (int i = 0; i < 2000; ++i)
        body += "<p class=MsoNormal><img src=\"report_files/image001.gif\"></p>\r\n";
    WriteBytes(temp / "report.htm", WordDocument(body));
    // An output name without an extension gets the folder new_files, since a folder named new
    // would clash with the result itself. It exists beforehand so that the writes into it can be
    // counted.
    fs::create_directories(temp / "out" / "new_files");
    const int written = testing::FilesWrittenIn(temp / "out" / "new_files", [&] {
        const CliRun run = RunCli({"-o", "out/new", "report.htm"}, temp.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
    });
    EXPECT_EQ(written, 1) << "a picture shown 2,001 times is copied once";
    // The entry for "new" is compared with itself and only fills its place in the listing; its
    // references are checked next.
    EXPECT_EQ(FolderContents(temp / "out"), (std::map<std::string, std::string>{
                                                {"new", ReadBytes(temp / "out" / "new")},
                                                {"new_files", "<folder>"},
                                                {"new_files/image001.gif", "GIF89a one"},
                                            }));
    const std::vector<std::string> sources =
        verify::PictureSources(verify::BodyOf(ReadBytes(temp / "out" / "new")));
    ASSERT_EQ(sources.size(), 2001u);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), "new_files/image001.gif"), 2001)
        << "the reference after \"./\" too";
}

TEST(OutputFileTest, StandardInputReadsItsPicturesFromTheCurrentFolder) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "report.htm");
    fs::create_directories(temp / "out");
    const CliRun run =
        RunCli({"-o", "out/new.htm", "-"}, temp.Path(), ReadBytes(temp / "report.htm"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The picture's bytes end with the name of the folder it was written in, which proves that it
    // came from the folder the run started in.
    EXPECT_EQ(ReadBytes(temp / "out" / "new" / "image002.gif"),
              "GIF89a two " + temp.Path().filename().string());
}

// -o onto a FIFO or a character device writes into it as into standard output: the references
// stay as they are and no picture folder is made beside it (for -o /dev/null, one in /dev).
TEST(OutputFileTest, AFifoOrADeviceGetsTheResultAsStandardOutputDoes) {
    TempFolder temp;
    WriteDocumentWithPictures(temp / "docs" / "report.htm");
    const std::string onScreen = RunCli({"report.htm"}, temp / "docs").out;
    // Nothing is read until the run has ended, so the whole result must wait in the pipe. On Linux
    // that holds 65,536 bytes by default, and 60,000 stays below it.
    ASSERT_LT(onScreen.size(), 60'000u) << "the result is to fit the pipe's buffer";
    fs::create_directory(temp / "out");
    const fs::path fifo = temp / "out" / "result.htm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The numbers of the null device, on a node of our own (never the machine's /dev).
    const bool device = ::geteuid() == 0 && ::mknod((temp / "out" / "null").c_str(), S_IFCHR | 0666,
                                                    ::makedev(1, 3)) == 0;
    const auto before = FolderContents(temp.Path());
    {
        SCOPED_TRACE("a FIFO with a reader");
        // The reader must be there first, since opening a FIFO for writing waits for one.
        // O_NONBLOCK lets this open return although there is no writer yet.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const CliRun run = RunCli({"-o", "../out/result.htm", "report.htm"}, temp / "docs");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        std::string received;
        char buffer[4096];
        // The writer has gone by now, so read hands out what is buffered and then returns 0, which
        // ends the loop.
        for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        ::close(reader);
        EXPECT_EQ(received, onScreen);
    }
    if (device) {
        SCOPED_TRACE("a character device");
        const CliRun run = RunCli({"-o", "../out/null", "report.htm"}, temp / "docs");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
    } else {
        // Only a note and not a skipped test, because the FIFO part has already been checked.
        std::cout << "not tried here: a character device\n";
    }
    EXPECT_EQ(FolderContents(temp.Path()), before) << "no picture folder, no copied picture";
}

TEST(OutputFileTest, AFailedDocumentWritesNothing) {
    TempFolder temp;
    WriteBytes(temp / "bad.htm", "<p>no html</p>");
    const CliRun run = RunCli({"-o", "out/new.htm", "bad.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "bad.htm: not an HTML file (no </html> at its end)\n");
    // The output folder did not exist, so this also shows that it is not created before the
    // document has passed its checks.
    EXPECT_FALSE(fs::exists(temp / "out"));
}

TEST(OutputFileTest, AResultThatCannotBeWrittenIsNamed) {
    TempFolder temp;
    WriteBytes(temp / "report.htm", WordDocument("<p>x</p>"));
    // A folder that already bears the output's name cannot be replaced by a file, even for root.
    fs::create_directories(temp / "taken.htm");
    const CliRun run = RunCli({"-o", "taken.htm", "report.htm"}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "report.htm: result not written to taken.htm (it is a folder)\n");
}

}  // namespace
}  // namespace sapwick::cli_testing
