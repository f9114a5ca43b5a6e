// The window's icon: the installed icon theme's "sapwick", else the one built into the program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include "program_identity.h"
#include "qt_desktop.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Icon themes looked up only in a temporary folder, as on a machine where the program is or is
// not installed; the process's own theme settings come back afterwards.
class ProgramIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(themes_.isValid());
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName("test-theme");
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setFallbackSearchPaths(fallbackPaths_);
        QIcon::setThemeName(themeName_);
    }
    // Installs a "sapwick" icon of 32 x 32 pixels in one colour into the theme.
    void InstallThemeIcon(QColor colour) {
        const QDir theme(themes_.path() + "/test-theme");
        ASSERT_TRUE(theme.mkpath("32x32/apps"));
        QFile index(theme.filePath("index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=test-theme\nDirectories=32x32/apps\n\n"
            "[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(theme.filePath("32x32/apps/sapwick.png")));
    }

  private:
    QTemporaryDir themes_;
    const QStringList searchPaths_ = QIcon::themeSearchPaths();
    const QStringList fallbackPaths_ = QIcon::fallbackSearchPaths();
    const QString themeName_ = QIcon::themeName();
};

TEST_F(ProgramIconTest, WithoutAnInstalledIconTheBuiltInOneIsShown) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull()) << "no icon: is Qt's SVG plugin (libqt6svg6) installed?";
    const QImage image = icon.pixmap(256, 256).toImage();
    ASSERT_EQ(image.size(), QSize(256, 256));
    // The page's outline on its left edge, its folded corner, the empty corner outside it.
    EXPECT_EQ(image.pixelColor(52, 150), QColor(0x2d, 0x4f, 0x78));
    EXPECT_EQ(image.pixelColor(185, 50), QColor(0xc9, 0xd8, 0xea));
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
}

TEST_F(ProgramIconTest, TheInstalledThemeIconComesFirst) {
    InstallThemeIcon(Qt::red);
    const QImage image = ProgramIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::red));
}

// Every window of the program shows it: the main window, the About window and the notices.
using WindowIconTest = WindowTest;

TEST_F(WindowIconTest, TheProgramIconIsEveryWindowsIcon) {
    const qint64 programIcon = QApplication::windowIcon().cacheKey();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(Window().windowIcon().cacheKey(), programIcon);
    EXPECT_EQ(MakeNoticeBox("text")->windowIcon().cacheKey(), programIcon);
    qint64 aboutIcon = 0;
    desktop.modalScript = [&](QDialog& about) { aboutIcon = about.windowIcon().cacheKey(); };
    ClickItem(menu_item::kAbout);
    EXPECT_EQ(aboutIcon, programIcon);
    EXPECT_EQ(QGuiApplication::desktopFileName(), "sapwick");
}

}  // namespace
}  // namespace sapwick::testing
