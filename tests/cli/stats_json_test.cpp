// The JSON lines of --stats: valid JSON whatever bytes the file names hold, and the names can be
// had back from them.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "stats_json.h"

namespace sapwick::cli_testing {
namespace {

// Checks how file names are written into the --stats lines, first by calling JsonString directly
// and then through a run of the program. A byte that is not part of valid UTF-8 becomes a lone low
// surrogate, U+DC00 plus the byte. Valid UTF-8 never encodes a surrogate, so such a byte stays
// distinct from real text and the name can be had back.
TEST(StatsJsonTest, NamesBecomeJsonStringsThatKeepEveryByte) {
    const struct {
        const char* what;
        std::string name;
        std::string json;
    } cases[] = {
        {"plain", "report.htm", "\"report.htm\""},
        {"quotes and backslashes", "a\"b\\c.htm", "\"a\\\"b\\\\c.htm\""},
        {"control characters", "a\nb\tc\x01.htm", "\"a\\nb\\tc\\u0001.htm\""},
        {"UTF-8 text stays as it is", "Отчёт €𝄞.htm", "\"Отчёт €𝄞.htm\""},
        {"a windows-1251 name", "\xce\xf2\xf7\xb8\xf2.htm",
         "\"\\udcce\\udcf2\\udcf7\\udcb8\\udcf2.htm\""},
        {"a lone continuation byte",
         "a\x80"
         "b",
         "\"a\\udc80b\""},
        {"a sequence cut short", "a\xd0", "\"a\\udcd0\""},
        {"a sequence cut short by ASCII", "\xe2\x82z", "\"\\udce2\\udc82z\""},
        {"an overlong form", "\xc0\xaf", "\"\\udcc0\\udcaf\""},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\"\\udce0\\udc80\\udcaf\""},
        {"a surrogate written in UTF-8", "\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
        {"a byte no UTF-8 has", "\xff", "\"\\udcff\""},
        {"the empty name", "", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::JsonString(c.name), c.json) << c.what;
}

TEST(StatsJsonTest, AWindows1251FileNameGivesValidJson) {
    TempFolder temp;
    const std::string name = "\xce\xf2\xf7\xb8\xf2.htm";  // "Отчёт.htm" in windows-1251
    WriteBytes(temp / name, WordDocument("<p class=MsoNormal>a</p>"));
    const CliRun run = RunCli({"--stats", name}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Lines(run.err).size(), 2u);
    // Only the beginning of the line is compared, as the sizes after it do not matter here.
    EXPECT_EQ(
        Lines(run.err)[0].rfind(
            "{\"file\":\"\\udcce\\udcf2\\udcf7\\udcb8\\udcf2.htm\",\"status\":\"stored\",", 0),
        0u)
        << Lines(run.err)[0];
}

}  // namespace
}  // namespace sapwick::cli_testing
