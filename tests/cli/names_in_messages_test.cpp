// Names in the command line's messages: one that holds a line end or an ESC byte is quoted as
// GNU tools quote it, so that every message stays one line and nothing of a name acts on the
// terminal; the words of a page shown by --verify are kept from it the same way.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "shell_quoted.h"
#include "terminal_text.h"

namespace sapwick::cli_testing {
namespace {

using cli::ShellQuoted;

TEST(NamesInMessagesTest, NamesAreQuotedOnlyWhereTheyHoldControlCharacters) {
    const struct {
        std::string name;
        const char* shown;
    } cases[] = {
        {"report.htm", "report.htm"},
        {"a b's.htm", "a b's.htm"},
        {"a\nb", "'a'$'\\n''b'"},
        {"\nb", "''$'\\n''b'"},
        {"a\n", "'a'$'\\n'"},
        {"\x1b[31mred.htm", "''$'\\033''[31mred.htm'"},
        {"tab\t\r.htm", "'tab'$'\\t\\r''.htm'"},
        {"it's\n", "'it'\\''s'$'\\n'"},
        {"\n'x", "''$'\\n\\'''x'"},
        {"del\x7f", "'del'$'\\177'"},
        {"csi\xc2\x9b.htm", "'csi'$'\\302\\233''.htm'"},  // a C1 control in UTF-8
        {"\xd0\x96\xd1\x83\xd0\xba.htm", "\xd0\x96\xd1\x83\xd0\xba.htm"},
        {"\xcf\xf0\xe8\xec\xe5\xf0.htm", "\xcf\xf0\xe8\xec\xe5\xf0.htm"},  // windows-1251 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellQuoted(c.name), c.shown) << c.shown;
}

// What is tricky: a name reaches the messages by many roads (the FILE itself, the file a refusal
// names beside it, a folder's warning); each must be quoted, or a newline splits the line and an
// ESC byte recolours the terminal.
TEST(NamesInMessagesTest, EveryMessageOfARunStaysOneLine) {
    TempFolder temp;
    WriteBytes(temp / "\x1b[31mred.htm", "<html><body>not Word's</body>");
    WriteBytes(temp / "tab\tname.htm", WordDocument("<p class=MsoNormal>Text</p>"));
    fs::create_hard_link(temp / "tab\tname.htm", temp / "again.htm");
    fs::create_directories(temp / "empty\nfolder");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"a\nb.htm"}, 1, "'a'$'\\n''b.htm': cannot be read (No such file or directory)\n"},
        {{"\x1b[31mred.htm"},
         1,
         "''$'\\033''[31mred.htm': not an HTML file (no </html> at its end)\n"},
        {{"--prefix", "tab\tname.htm", "again.htm"},
         1,
         "again.htm: given more than once (the same file as 'tab'$'\\t''name.htm')\n"},
        {{"-r", "--out-dir", "out", "empty\nfolder"},
         0,
         "sapwick-cli: warning: 'empty'$'\\n''folder': no .htm or .html document under it\n"},
        {{"--prefix", "--files-from", "list\n"},
         2,
         "sapwick-cli: --files-from 'list'$'\\n' cannot be read (No such file or directory)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CliRun run = RunCli(c.arguments, temp.Path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(NamesInMessagesTest, ControlCharactersOfAPageReachNoTerminal) {
    EXPECT_EQ(cli::TerminalText("red\x1b[31m word", "utf-8"), "red\\x1B[31m word");
    EXPECT_EQ(cli::TerminalText("\xc6\xf3\xea\x07", ""), "\xd0\x96\xd1\x83\xd0\xba\\x07");
}

}  // namespace
}  // namespace sapwick::cli_testing
