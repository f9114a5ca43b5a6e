// The settings file "spk.ini": what start-up reads from it and what the menu writes to it.
#include "sapwick/workflow/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "child_process.h"
#include "sapwick/workflow/menu_items.h"
#include "scoped_environment.h"
#include "settings_location.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// The checked items are kept in a std::set, so they come out in ascending order: by the groups in
// CheckRadio, 4 and 5 first, then 7 to 10, then 12 to 14. The expected vectors therefore name the
// language, then the batch mode, then the level. Comparing the whole vector also catches a second
// item left checked in a group.
std::vector<int> CheckedItems(const ScriptedWindow& window) {
    return std::vector<int>(window.checked.begin(), window.checked.end());
}

// Three digits stand between the stars: language (0 Russian, 1 English), level and batch mode. On
// a Russian system the defaults are 0, 1 for Approximate and 0 for Replace Original, hence *010*;
// on an English one just the first digit changes.
TEST(SettingsTest, WithoutAFileStartUpChecksTheSystemLanguageApproximateAndReplaceOriginal) {
    const struct {
        InterfaceLanguage system;
        int languageItem;
        const char* written;
    } cases[] = {
        {InterfaceLanguage::Russian, menu_item::kRussian, "Program Sapwick *010*\r\n"},
        {InterfaceLanguage::English, menu_item::kEnglish, "Program Sapwick *110*\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Workbench bench;
        bench.app.systemLanguage = c.system;
        ReadSettings(bench.app);
        EXPECT_EQ(bench.app.state.SettingsPath, bench.temp / "spk.ini");
        EXPECT_EQ(CheckedItems(bench.window),
                  (std::vector<int>{c.languageItem, menu_item::kReplaceOriginal,
                                    menu_item::kApproximate}));
        EXPECT_TRUE(bench.app.state.BatchOutputFolder.empty());
        // Nothing is chosen between reading and writing, so the file holds the defaults
        // themselves, and the empty folder leaves nothing after the second star.
        WriteSettings(bench.app);
        EXPECT_EQ(ReadBytes(bench.temp / "spk.ini"), c.written);
    }
}

// The system's language is English here, so that a file's Russian is told from the default.
TEST(SettingsTest, WhatIsReadFromTheFile) {
    // A file with fewer than three digits is ignored as a whole: "Program Sapwick *0" names
    // Russian, yet the language expected is the system's English.
    constexpr int ru = menu_item::kRussian;
    constexpr int en = menu_item::kEnglish;
    // Reading goes by position after the first star: language, level, batch mode, one separating
    // character, then the folder up to the final CR LF. "x02y/folder" has no star, so x is taken
    // as the language digit and leaves the choice to the system, 0 is Maximum, 2 is kPrefixOpt,
    // and y stands where the second star would be. A digit past the last choice selects that last
    // choice: 079 gives Clean and kOtherFolder.
    const struct {
        const char* what;
        std::string file;
        int language;
        int level;
        int batch;
        std::string folder;
    } cases[] = {
        {"as written", "Program Sapwick *002*/home/u/out\r\n", ru, menu_item::kMaximum,
         menu_item::kPrefixOpt, "/home/u/out"},
        {"other digits", "Program Sapwick *079*/x\r\n", ru, menu_item::kClean,
         menu_item::kOtherFolder, "/x"},
        {"the language digit is read back", "Program Sapwick *111*\r\n", en,
         menu_item::kApproximate, menu_item::kAskEachFile, ""},
        {"a language digit of neither language leaves it to the system",
         "Program Sapwick *711*\r\n", en, menu_item::kApproximate, menu_item::kAskEachFile, ""},
        {"a folder with a trailing separator", "Program Sapwick *013*/\r\n", ru,
         menu_item::kApproximate, menu_item::kOtherFolder, "/"},
        {"any text before the first star", "Sapwick 1.0 settings *002*/a*b\r\n", ru,
         menu_item::kMaximum, menu_item::kPrefixOpt, "/a*b"},
        {"no star: read from the start", "x02y/folder\r\n", en, menu_item::kMaximum,
         menu_item::kPrefixOpt, "/folder"},
        {"several lines", "Program Sapwick *010*/a\r\nb\r\n", ru, menu_item::kApproximate,
         menu_item::kReplaceOriginal, "/a\r\nb"},
        {"a lone LF stays in the folder", "Program Sapwick *010*/a\nb", ru, menu_item::kApproximate,
         menu_item::kReplaceOriginal, "/a\nb"},
        {"an empty file", "", en, menu_item::kApproximate, menu_item::kReplaceOriginal, ""},
        // Reading ends the text with CR LF: it must not be taken for the missing digits, which
        // made a file cut after its first digit start with Clean and "other folder".
        {"one digit", "Program Sapwick *0", en, menu_item::kApproximate,
         menu_item::kReplaceOriginal, ""},
        {"two digits", "*02", en, menu_item::kApproximate, menu_item::kReplaceOriginal, ""},
        {"two digits and the line end", "Program Sapwick *02\r\n", en, menu_item::kApproximate,
         menu_item::kReplaceOriginal, ""},
        {"only a star", "*", en, menu_item::kApproximate, menu_item::kReplaceOriginal, ""},
        {"three digits without the second star", "Program Sapwick *012", ru,
         menu_item::kApproximate, menu_item::kPrefixOpt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workbench bench;
        bench.app.systemLanguage = InterfaceLanguage::English;
        WriteBytes(bench.temp / "spk.ini", c.file);
        ReadSettings(bench.app);
        EXPECT_EQ(CheckedItems(bench.window), (std::vector<int>{c.language, c.batch, c.level}));
        // Strings are compared because paths compare element by element, which would hide a
        // difference such as a doubled separator.
        EXPECT_EQ(bench.app.state.BatchOutputFolder.string(), c.folder);
    }
}

TEST(SettingsTest, AWrittenFileReadsBackTheSameChoices) {
    const int levels[] = {menu_item::kMaximum, menu_item::kApproximate, menu_item::kClean};
    const int modes[] = {menu_item::kReplaceOriginal, menu_item::kAskEachFile,
                         menu_item::kPrefixOpt, menu_item::kOtherFolder};
    const char* folders[] = {"", "/out", "/", "/data/папка с пробелом/"};
    int written = 0;
    for (const int level : levels) {
        for (const int mode : modes) {
            // There are four modes and four folders, so each mode meets the same folder at all
            // three levels: kReplaceOriginal the empty one, kAskEachFile "/out", kPrefixOpt "/",
            // kOtherFolder the one with spaces and Cyrillic letters.
            const char* folder = folders[written++ % 4];
            SCOPED_TRACE(std::to_string(level) + " " + std::to_string(mode) + " " + folder);
            Workbench first;
            // Check sets a level and a batch mode but no language; with neither language item
            // checked, the digit written is 0, which reads back as Russian.
            first.Check(level, mode);
            first.app.state.BatchOutputFolder = folder;
            WriteSettings(first.app);
            const std::string bytes = ReadBytes(first.temp / "spk.ini");
            EXPECT_TRUE(bytes.starts_with("Program Sapwick *0")) << bytes;
            EXPECT_TRUE(bytes.ends_with(std::string("*") + folder + "\r\n")) << bytes;

            Workbench second;
            // The second bench has its own window, state and folder, so whatever it shows after
            // reading can have come from the copied bytes alone.
            fs::copy_file(first.temp / "spk.ini", second.temp / "spk.ini");
            ReadSettings(second.app);
            EXPECT_EQ(CheckedItems(second.window),
                      (std::vector<int>{menu_item::kRussian, mode, level}));
            EXPECT_EQ(second.app.state.BatchOutputFolder.string(), folder);
        }
    }
}

TEST(SettingsTest, TheDigitsOfEveryChoice) {
    // Level digits run 0 Maximum, 1 Approximate, 2 Clean; batch digits run from 0 to 3 in the
    // order of the rows. English, Clean and kPrefixOpt thus give 1, 2, 2. These numbers are the
    // file format: changing one would make settings already saved mean something else.
    const struct {
        int level;
        int batch;
        bool english;
        const char* line;
    } cases[] = {
        {menu_item::kMaximum, menu_item::kReplaceOriginal, false, "Program Sapwick *000*\r\n"},
        {menu_item::kApproximate, menu_item::kAskEachFile, false, "Program Sapwick *011*\r\n"},
        {menu_item::kClean, menu_item::kPrefixOpt, true, "Program Sapwick *122*\r\n"},
        {menu_item::kClean, menu_item::kOtherFolder, false, "Program Sapwick *023*\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Workbench bench;
        bench.Check(c.level, c.batch);
        if (c.english) bench.window.CheckRadio(menu_item::kEnglish);
        // ReadSettings has not run on this bench, so writing must find the file's place without
        // it.
        WriteSettings(bench.app);
        EXPECT_EQ(ReadBytes(bench.temp / "spk.ini"), c.line);
    }
}

TEST(SettingsTest, AFileThatCannotBeWrittenIsNamed) {
    Workbench bench;
    // A folder under the file's name makes the write fail whatever rights the user running the
    // test has.
    fs::create_directory(bench.temp / "spk.ini");
    ReadSettings(bench.app);
    WriteSettings(bench.app);
    // One message in total means that the failed read stayed silent and just the write reported.
    // The check is an ASSERT because the next one indexes the first message.
    ASSERT_EQ(bench.window.messages.size(), 1u);
    EXPECT_TRUE(bench.window.messages[0].starts_with(bench.app.strings.MsgCannotWrite + "\r\n" +
                                                     (bench.temp / "spk.ini").string() + " ("));
}

TEST(SettingsLocationTest, AFolderThatCannotBeWrittenSendsTheFileToTheUserConfiguration) {
    TempFolder temp;
    WriteBytes(temp / "file", "");
    const fs::path unwritable = temp / "file" / "bin";  // below a file: no one can write there
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").string());
        EXPECT_EQ(SettingsLocation(unwritable), temp / "config" / "sapwick" / "spk.ini");
        // A writable executable folder wins even while XDG_CONFIG_HOME is set; the user
        // configuration is the fallback.
        EXPECT_EQ(SettingsLocation(temp.Path()), temp / "spk.ini");
    }
    {
        // Without XDG_CONFIG_HOME the place is .config below HOME.
        ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnvironment home("HOME", (temp / "home").string());
        EXPECT_EQ(SettingsLocation(unwritable), temp / "home" / ".config" / "sapwick" / "spk.ini");
    }
    {
        // The XDG rules accept absolute paths only, so a relative value counts as if none were
        // given and HOME decides again.
        ScopedEnvironment config("XDG_CONFIG_HOME", "relative/config");  // not to be used
        ScopedEnvironment home("HOME", (temp / "home").string());
        EXPECT_EQ(SettingsLocation(unwritable), temp / "home" / ".config" / "sapwick" / "spk.ini");
    }
}

TEST(SettingsLocationTest, TheUserConfigurationIsWrittenAndReadBack) {
    Workbench bench;
    WriteBytes(bench.temp / "file", "");
    ScopedEnvironment config("XDG_CONFIG_HOME", (bench.temp / "config").string());
    // This must come before ReadSettings, which stores the path of the settings file in the state.
    bench.app.executableFolder = bench.temp / "file" / "bin";
    ReadSettings(bench.app);
    bench.window.CheckRadio(menu_item::kClean);
    bench.window.CheckRadio(menu_item::kPrefixOpt);
    bench.app.state.BatchOutputFolder = "/out";
    WriteSettings(bench.app);
    // The test never creates "config" or "sapwick", so an empty message list shows that the
    // missing folders were no obstacle to saving.
    EXPECT_TRUE(bench.window.messages.empty());
    EXPECT_EQ(ReadBytes(bench.temp / "config" / "sapwick" / "spk.ini"),
              "Program Sapwick *022*/out\r\n");

    Workbench next;
    // The new bench has a temporary folder of its own. Sharing the unwritable executable folder,
    // with XDG_CONFIG_HOME still in force, is what leads it to the file written above.
    next.app.executableFolder = bench.app.executableFolder;
    ReadSettings(next.app);
    EXPECT_EQ(CheckedItems(next.window),
              (std::vector<int>{menu_item::kRussian, menu_item::kPrefixOpt, menu_item::kClean}));
    EXPECT_EQ(next.app.state.BatchOutputFolder, "/out");
}

TEST(SettingsLocationTest, AReadOnlyExecutableFolder) {
    TempFolder temp;
    fs::create_directory(temp / "bin");
    fs::permissions(temp / "bin", fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").string());
    // Permission bits do not stop root from writing, so as root the folder would count as writable
    // and the fallback would not be taken.
    RunAsOrdinaryUser(temp.Path(), [&] {
        ASSERT_NE(access((temp / "bin").c_str(), W_OK), 0) << "the folder is writable after all";
        EXPECT_EQ(SettingsLocation(temp / "bin"), temp / "config" / "sapwick" / "spk.ini");
    });
}

TEST(BatchFolderTest, TheChosenFolderIsShownAndStored) {
    Workbench bench;
    ReadSettings(bench.app);
    bench.window.CheckRadio(menu_item::kOtherFolder);
    // The answer has to be queued before the command runs: a dialog that finds its queue empty is
    // recorded as a test failure and acts as cancelled.
    bench.window.folderAnswers.push_back("/data/out");
    ChooseBatchFolder(bench.app);
    EXPECT_EQ(bench.app.state.BatchOutputFolder, "/data/out");
    EXPECT_EQ(bench.window.Label(WindowLabel::Folder), "/data/out");
    // The test does not call WriteSettings; choosing a folder saves by itself. The digits are 0
    // Russian, 1 Approximate and 3 kOtherFolder.
    EXPECT_EQ(ReadBytes(bench.temp / "spk.ini"), "Program Sapwick *013*/data/out\r\n");
}

TEST(BatchFolderTest, CancellingKeepsTheOldFolderAndStillWritesTheFile) {
    Workbench bench;
    ReadSettings(bench.app);
    // The old folder is set in memory only, so finding it in the file afterwards proves that the
    // cancelled command wrote.
    bench.app.state.BatchOutputFolder = "/old";
    bench.window.folderAnswers.push_back(std::nullopt);
    ChooseBatchFolder(bench.app);
    EXPECT_EQ(bench.app.state.BatchOutputFolder, "/old");
    EXPECT_EQ(bench.window.Label(WindowLabel::Folder), "/old");
    EXPECT_EQ(ReadBytes(bench.temp / "spk.ini"), "Program Sapwick *010*/old\r\n");
}

}  // namespace
}  // namespace sapwick::testing
