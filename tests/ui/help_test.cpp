// Help: "spk.chm" beside the executable first, then the user manual in the browser, and the
// not-found message only when neither is there; a notice names whatever cannot be opened.
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest/QTest>
#include <set>

#include "manual.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using HelpTest = WindowTest;

// The manual as it stands in the source tree. The tests below take their file lists from it, so a
// page added there is checked without a change to this code.
const fs::path kManualSource = fs::path(SAPWICK_SOURCE_DIR) / "docs" / "manual";

QUrl FileUrl(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

// The notice named "spk.chm", a help file no one has here, while the manual was missing.
TEST_F(HelpTest, WithNeitherHelpFileNorManualTheNoticeNamesTheManualsPage) {
    ClickItem(menu_item::kHelp);
    // The window starts in Russian, so the first click asks for the "ru" page and the one after
    // this switch for "en". Notices add up, and the comparison below covers both and their order.
    ClickItem(menu_item::kEnglish);
    ClickItem(menu_item::kHelp);
    const fs::path manual = ExecutableFolder() / "manual";
    EXPECT_EQ(desktop.notices,
              (QStringList{QString::fromStdString("Руководство пользователя не найдено:\r\n" +
                                                  (manual / "ru" / "index.html").string()),
                           QString::fromStdString("The user manual is not found:\r\n" +
                                                  (manual / "en" / "index.html").string())}));
    EXPECT_TRUE(desktop.opened.empty());
}

// Both clicks go to one window: the page has to be looked up anew for the language of the moment,
// not kept from the first click.
TEST_F(HelpTest, TheManualOpensInTheLanguageOfTheInterface) {
    InstallManual();
    ClickItem(menu_item::kHelp);
    ClickItem(menu_item::kEnglish);
    ClickItem(menu_item::kHelp);
    EXPECT_EQ(desktop.opened, (std::vector<QUrl>{ManualPageUrl("ru", "index.html"),
                                                 ManualPageUrl("en", "index.html")}));
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(HelpTest, TheHelpFileBesideTheExecutableComesFirst) {
    InstallManual();
    // The manual is installed as well, so both candidates exist. The expected list has a single
    // entry, which also shows that the manual is not opened after the help file.
    WriteBytes(ExecutableFolder() / "spk.chm", "ITSF");
    ClickItem(menu_item::kHelp);
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{FileUrl(ExecutableFolder() / "spk.chm")});
}

// Without an opener (xdg-open) Help, Browse and the About links did nothing visible.
TEST_F(HelpTest, WhatCannotBeOpenedIsNamed) {
    InstallManual();
    // The page is there and only the opening fails, which gets a different notice from a manual
    // that is not found.
    desktop.openingWorks = false;
    ClickItem(menu_item::kHelp);
    const fs::path page = ExecutableFolder() / "manual" / "ru" / "index.html";
    EXPECT_EQ(desktop.notices,
              QStringList{QString::fromStdString("Не удалось открыть:\r\n" + page.string())});

    // Emptied so that the last comparison covers the steps from here on: it fails on a notice from
    // opening, optimizing or saving too, not just on a wrong one from Browse.
    desktop.notices.clear();
    OpenFiles({Sample()});
    ClickOptimize();
    const fs::path saved = Documents() / "saved.htm";
    desktop.saveAnswers.push_back(QString::fromStdString(saved.string()));
    ClickItem(menu_item::kSave);
    ClickBrowse();
    EXPECT_EQ(desktop.notices,
              QStringList{QString::fromStdString("Не удалось открыть:\r\n" + saved.string())});
}

TEST(Manual, TheBuildCopiesItBesideTheExecutable) {
    const fs::path copy = fs::path(SAPWICK_BINARY_DIR) / "bin" / "manual";
    for (const char* language : {"ru", "en"}) {
        for (const auto& entry : fs::directory_iterator(kManualSource / language)) {
            const fs::path copied = copy / language / entry.path().filename();
            EXPECT_EQ(ReadBytes(copied), ReadBytes(entry.path())) << copied;
        }
    }
    EXPECT_EQ(ReadBytes(copy / "style.css"), ReadBytes(kManualSource / "style.css"));
}

TEST(Manual, IsFoundBesideTheExecutableOrInTheInstallTree) {
    QTemporaryDir prefix;
    const fs::path root = prefix.path().toStdString();
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(ManualPage(bin, InterfaceLanguage::Russian, "index.html"), std::nullopt);

    // The macro has to hold a path relative to the prefix: operator/ drops root when its right
    // side is absolute.
    const fs::path installed = root / SAPWICK_MANUAL_INSTALL_DIR;
    fs::create_directories(installed / "en");
    WriteBytes(installed / "en" / "index.html", "<html></html>");
    EXPECT_EQ(ManualPage(bin, InterfaceLanguage::English, "index.html"),
              installed / "en" / "index.html");
    // An English page does not stand in for a missing Russian one.
    EXPECT_EQ(ManualPage(bin, InterfaceLanguage::Russian, "index.html"), std::nullopt);

    // Now the page is in both places, and the one beside the executable wins.
    fs::create_directories(bin / "manual" / "en");
    WriteBytes(bin / "manual" / "en" / "index.html", "<html></html>");
    EXPECT_EQ(ManualPage(bin, InterfaceLanguage::English, "index.html"),
              bin / "manual" / "en" / "index.html");
}

// Both languages have the same pages, each page its stylesheet, and every link between pages
// leads somewhere, the pages the window opens included.
TEST(Manual, EveryLinkOfEveryPageLeadsToAPageOfTheManual) {
    // Sets, because directory_iterator gives no fixed order and the two languages are compared as
    // a whole.
    std::set<std::string> pages[2];
    const char* languages[] = {"ru", "en"};
    for (int i = 0; i < 2; ++i) {
        for (const auto& entry : fs::directory_iterator(kManualSource / languages[i])) {
            pages[i].insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(pages[0], pages[1]);
    for (const char* page : {manual_page::kContents, manual_page::kLevels,
                             manual_page::kCommandLine, manual_page::kContact}) {
        EXPECT_TRUE(pages[0].contains(page)) << page;
    }
    // Group 1 is the file without its fragment: "a.html#top" gives "a.html", while "#top" alone
    // has no match, as group 1 needs a character. A web address would be taken for a file name and
    // fail the test.
    const QRegularExpression link(R"(href="([^"#]+)(#[^"]*)?")");
    for (const char* language : languages) {
        for (const auto& entry : fs::directory_iterator(kManualSource / language)) {
            const QString text = QString::fromStdString(ReadBytes(entry.path()));
            // Asked of each file in a language folder, so anything but such a page put there
            // fails.
            EXPECT_TRUE(text.contains(R"(<meta charset="utf-8">)")) << entry.path();
            for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
                const fs::path target =
                    entry.path().parent_path() / match.captured(1).toStdString();
                EXPECT_TRUE(fs::is_regular_file(target))
                    << entry.path() << " links to the missing " << target;
            }
        }
    }
}

}  // namespace
}  // namespace sapwick::testing
