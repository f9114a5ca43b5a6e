// --charset utf-8: every target writes its result in UTF-8, picture references included, and a
// byte that is not text of the document's charset fails the FILE instead of turning into "?".
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/verify/document_words.h"

namespace sapwick::cli_testing {
namespace {

// A windows-1251 result as it reads in UTF-8: converted by iconv, its META line naming utf-8.
std::string AsUtf8(const std::string& result) {
    std::string text = testing::IconvToUtf8(result, "WINDOWS-1251");
    const std::string declared = "charset=windows-1251";
    const std::size_t at = text.find(declared);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
    // test therefore goes on, and the check below keeps replace from throwing on npos.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, declared.size(), "charset=utf-8");
    return text;
}

// "Отчёт.htm", a windows-1251 page named in UTF-8 on disk, whose picture references name its
// folder "Отчёт_files" in windows-1251.
class CharsetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The escapes are windows-1251 bytes: the text is "Привет, мир" and the folder
        // "Отчёт_files". The folder on disk has a UTF-8 name, so the reference must be decoded
        // before the picture can be found.
        WriteBytes(docs / "Отчёт.htm",
                   WordDocument("<p class=MsoNormal>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0</p>\r\n"
                                "<p class=MsoNormal><img width=20 height=10 "
                                "src=\"\xce\xf2\xf7\xb8\xf2_files/image001.gif\"></p>"));
        WriteBytes(docs / "Отчёт_files" / "image001.gif", "GIF89a");
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
};

TEST_F(CharsetTest, EveryTargetWritesTheResultInUtf8) {
    // Kept because --replace overwrites the document, while each run has to start from the
    // windows-1251 page.
    const std::string original = ReadBytes(docs / "Отчёт.htm");
    const struct {
        std::vector<std::string> mode;
        std::string result;   // the file written, relative to the temporary folder; "" stdout
        std::string picture;  // where its picture is copied, or ""
    } cases[] = {
        {{}, "", ""},
        {{"-o", "../Итог.htm"}, "Итог.htm", "Итог/image001.gif"},
        {{"--prefix"}, "docs/opt-Отчёт.htm", ""},
        {{"--out-dir", "../out"}, "out/Отчёт.htm", "out/Отчёт/image001.gif"},
        {{"--replace"}, "docs/Отчёт.htm", ""},
    };
    // Each target is run twice, first without --charset and then with it. The first result,
    // converted by AsUtf8, is what the second must equal byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        std::vector<std::string> arguments = c.mode;
        arguments.push_back("Отчёт.htm");
        const CliRun plain = RunCli(arguments, docs);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        const std::string written = c.result.empty() ? plain.out : ReadBytes(temp / c.result);
        // Undoes --replace between the two runs; otherwise the second would read an optimized page
        // instead of the original.
        WriteBytes(docs / "Отчёт.htm", original);

        arguments.insert(arguments.begin(), {"--charset", "utf-8"});
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string utf8 = c.result.empty() ? run.out : ReadBytes(temp / c.result);
        EXPECT_EQ(utf8, AsUtf8(written));
        // These two checks use literal text and so do not depend on the conversion in AsUtf8 being
        // right.
        EXPECT_NE(utf8.find("<title>Отчёт</title>"), std::string::npos) << utf8;
        EXPECT_NE(utf8.find("Привет, мир"), std::string::npos) << utf8;
        if (!c.picture.empty()) {
            EXPECT_EQ(ReadBytes(temp / c.picture), "GIF89a");
        }
        WriteBytes(docs / "Отчёт.htm", original);
    }
}

TEST_F(CharsetTest, PictureReferencesNameTheCopiedFolderInUtf8) {
    // The picture folder takes the name of the result, not of the source: Итог.htm gets Итог/.
    // With --out-dir the name stays, so the reference below is Отчёт/.
    const CliRun run = RunCli({"--charset", "utf-8", "-o", "../Итог.htm", "Отчёт.htm"}, docs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadBytes(temp / "Итог.htm").find("src=\"Итог/image001.gif\""), std::string::npos);
    const CliRun batch = RunCli({"--charset", "utf-8", "--out-dir", "../out", "Отчёт.htm"}, docs);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_NE(ReadBytes(temp / "out" / "Отчёт.htm").find("src=\"Отчёт/image001.gif\""),
              std::string::npos);
}

// 0x98 is the one byte windows-1251 leaves without a letter.
TEST_F(CharsetTest, AByteWithoutALetterFailsTheFileWhereverItWasToGo) {
    const std::string page = WordDocument("<p class=MsoNormal>\xcf\xf0\xe8\x98\xe2\xe5\xf2</p>");
    WriteBytes(docs / "odd.htm", page);
    const std::string result = RunCli({"odd.htm"}, docs).out;
    const std::string reason = "odd.htm: cannot be written in UTF-8: byte " +
                               std::to_string(result.find('\x98') + 1) +
                               " (0x98) is not windows-1251 text\n";
    const std::map<std::string, std::string> before = FolderContents(temp.Path());
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
             {}, {"-o", "../odd-out.htm"}, {"--replace"}, {"--prefix"}, {"--out-dir", "../out"}}) {
        SCOPED_TRACE(mode.empty() ? "standard output" : mode.front());
        std::vector<std::string> arguments = {"--charset", "utf-8"};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        arguments.push_back("odd.htm");
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, reason);
        EXPECT_EQ(FolderContents(temp.Path()), before) << "not even the output folder";
    }
}

TEST_F(CharsetTest, ACheckedResultIsCheckedBeforeItIsConverted) {
    const CliRun run = RunCli({"--verify", "--charset", "utf-8", "Отчёт.htm"}, docs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The output must match the converted result of a run without --verify, so checking adds
    // nothing to it and changes nothing in it.
    EXPECT_EQ(run.out, AsUtf8(RunCli({"Отчёт.htm"}, docs).out));
}

// Every corpus document, found in a copy of the corpus with -r and written with its pictures:
// the words of its UTF-8 result are those of its result in its own charset, decoded.
TEST(CharsetCorpusTest, EveryCorpusDocumentShowsTheSameWordsInUtf8) {
    const std::optional<fs::path> corpus = CorpusFolder();
    if (!corpus) GTEST_SKIP() << "the Word corpus (../shared/corpus) is not there";
    TempFolder temp;
    fs::create_directories(temp / "site");
    // Only the subfolders are copied; files at the top of the corpus are left out, and the
    // manifest is read from the corpus itself below.
    for (const auto& entry : fs::directory_iterator(*corpus)) {
        if (entry.is_directory()) {
            fs::copy(entry.path(), temp / "site" / entry.path().filename(),
                     fs::copy_options::recursive);
        }
    }
    // The output folders lie beside site and not in it, so the second -r run cannot pick up the
    // results of the first as documents.
    const CliRun plain = RunCli({"-r", "--out-dir", "plain", "site"}, temp.Path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const CliRun utf8 =
        RunCli({"-r", "--out-dir", "utf8", "--charset", "utf-8", "site"}, temp.Path());
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
    int documents = 0;
    for (const std::vector<std::string>& fields : testing::CorpusManifestRows(*corpus)) {
        // Rows without a second field name no document. That field is the path below site, and
        // each result is found under the same path in its output folder.
        if (fields.size() < 2) continue;
        SCOPED_TRACE(fields[1]);
        ++documents;
        const std::string result = ReadBytes(temp / "plain" / fields[1]);
        const std::string converted = ReadBytes(temp / "utf8" / fields[1]);
        // Decodes the plain result by its own charset, so that both sides are UTF-8 when compared.
        // failedAt must be empty, or the decoded text would be no valid reference.
        const Utf8Conversion decoded = DocumentToUtf8(result, DocumentCharset(result));
        ASSERT_FALSE(decoded.failedAt.has_value());
        EXPECT_EQ(verify::HeadCharset(converted), "utf-8");
        // Words and picture sources are compared rather than bytes.
        EXPECT_EQ(verify::VisibleWords(verify::BodyOf(converted), true),
                  verify::VisibleWords(verify::BodyOf(decoded.text), true));
        EXPECT_EQ(verify::PictureSources(verify::BodyOf(converted)),
                  verify::PictureSources(verify::BodyOf(decoded.text)));
    }
    // Keeps the loop from passing with nothing or too little compared; the number has to change
    // together with the manifest.
    EXPECT_EQ(documents, 54);
}

}  // namespace
}  // namespace sapwick::cli_testing

namespace sapwick::cli_testing {
namespace {

// A page that declares no charset, in windows-1252: without --input-charset it is read as
// windows-1251 ("Café" would show as "Cafй"); with it, its result declares the charset it is in,
// and --charset utf-8 converts from there.
TEST(InputCharsetTest, APageWithoutADeclarationIsReadInTheCharsetGiven) {
    TempFolder temp;
    std::string page = WordDocument("<p class=MsoNormal>Caf\xe9</p>");
    const std::string declaration =
        "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n";
    page.erase(page.find(declaration), declaration.size());
    WriteBytes(temp / "cafe.htm", page);
    WriteBytes(temp / "declared.htm", WordDocument("<p class=MsoNormal>\xe9</p>"));

    const std::string plain = RunCli({"cafe.htm"}, temp.Path()).out;
    EXPECT_NE(plain.find("charset=windows-1251"), std::string::npos);
    const CliRun given = RunCli({"--input-charset", "windows-1252", "cafe.htm"}, temp.Path());
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_NE(given.out.find("charset=windows-1252\">"), std::string::npos) << given.out;
    EXPECT_NE(given.out.find("<p>Caf\xe9</p>"), std::string::npos);
    const CliRun utf8 =
        RunCli({"--input-charset", "windows-1252", "--charset", "utf-8", "--verify", "cafe.htm"},
               temp.Path());
    EXPECT_EQ(utf8.exitCode, 0) << utf8.err;
    EXPECT_NE(utf8.out.find("<p>Caf\xc3\xa9</p>"), std::string::npos) << utf8.out;
    EXPECT_NE(utf8.out.find("charset=utf-8\">"), std::string::npos);
    // A page that declares its charset keeps it.
    EXPECT_EQ(RunCli({"--input-charset", "windows-1252", "declared.htm"}, temp.Path()).out,
              RunCli({"declared.htm"}, temp.Path()).out);
}

TEST(InputCharsetTest, OnlyACharsetNameTheSystemKnowsIsTaken) {
    TempFolder temp;
    for (const char* charset : {"x-no-such-charset", "utf-8\"><script>", ""}) {
        const CliRun run = RunCli({"--input-charset", charset, "a.htm"}, temp.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err).front(), "sapwick-cli: unknown charset \"" + std::string(charset) +
                                              "\" for --input-charset");
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
