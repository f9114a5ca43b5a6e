// The window program's command line as it reads it: Qt takes its own options (-platform,
// -style), and everything else is a file to open, in its order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <array>

#include "files_to_open.h"

namespace sapwick::testing {
namespace {

TEST(CommandLine, QtTakesItsOwnOptionsAndTheFilesRemain) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(FilesFromCommandLine(),
              (QStringList{"/docs/report.htm", "my report.html", "-not-an-option.htm"}));
}

}  // namespace
}  // namespace sapwick::testing

// Started as a desktop or a person might start the program, with Qt's options among the files.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char program[] = "sapwick", platform[] = "-platform", offscreen[] = "offscreen",
         report[] = "/docs/report.htm", style[] = "-style", fusion[] = "fusion",
         spaced[] = "my report.html", dashed[] = "-not-an-option.htm";
    std::array arguments{program, platform, offscreen, report, style, fusion, spaced, dashed};
    int count = int(arguments.size());
    QApplication application(count, arguments.data());
    return RUN_ALL_TESTS();
}
