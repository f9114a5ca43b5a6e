// Help > About: the window, its link labels under the mouse, OK and the close box.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "about.h"
#include "about_contents.h"
#include "link_label.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Fixture for looking at the About window while it is up. The checks run as a script inside the
// modal call, and what a test needs after the window has closed is kept in about and result.
class AboutTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        InstallManual();
    }

    // Clicks Help > About and runs check on the window while it is shown.
    void RunAbout(const std::function<void(AboutWindow&)>& check) {
        // The script refers to check by reference, so it is valid only during this call. A test
        // that opens the dialog in another way has to set a script of its own first.
        desktop.modalScript = [&](QDialog& dialog) {
            about = &dialog;
            auto* window = dynamic_cast<AboutWindow*>(&dialog);
            // A failed assertion leaves only the script, not the test, and result then keeps its
            // earlier value.
            ASSERT_NE(window, nullptr);
            check(*window);
            // Read after check has run, so it holds what a click on OK or a close inside check has
            // set. The dialog may be gone once the modal call returns.
            result = dialog.result();
        };
        const int runs = desktop.modalRuns;
        ClickItem(menu_item::kAbout);
        // Without this count a menu item that opened nothing would pass unnoticed, because none of
        // the expectations in check would have run. Comparing with the earlier count lets a test
        // call RunAbout more than once.
        EXPECT_EQ(desktop.modalRuns, runs + 1);
    }

    static void ExpectIdle(const LinkLabel& link) {
        EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_TRUE(link.font().underline());
        EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
    }

    QPointer<QDialog> about;  // null once the window is freed
    int result = -1;          // the window's result when the script ended
};

TEST_F(AboutTest, WindowShowsTheProgramAndItsLinks) {
    RunAbout([&](AboutWindow& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "About Sapwick v2.1");
        EXPECT_EQ(window.size(), QSize(288, 237));
        // A dialog of the main window that cannot be minimized (under openbox that hid the main
        // window too).
        EXPECT_EQ(window.windowType(), Qt::Dialog);
        EXPECT_TRUE(window.windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->transientParent(), Window().windowHandle());
        EXPECT_EQ(window.windowHandle()->flags() & Qt::WindowMinimizeButtonHint, 0);
        // Centred before it is shown, when the size of its frame is not known yet.
        const QPoint offCentre =
            window.frameGeometry().center() - window.screen()->availableGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 4);
        EXPECT_EQ(window.OkButton().text(), "OK");
        EXPECT_EQ(window.OkButton().geometry(), QRect(104, 208, 89, 25));

        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts.push_back(label->text());
        // Every link is a page of the manual and says so: no "E-mail:" that opens a page saying
        // there is no mail address, no "other programs on the sites" that are manual pages.
        EXPECT_TRUE(texts.contains("Sapwick v2.1"));
        EXPECT_TRUE(texts.contains("Страницы руководства:"));
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains("E-mail") || text.contains("сайт")) << text.toStdString();
        }
        const QStringList captions = {"Руководство пользователя", "Командная строка",
                                      "Уровни и примеры", "Обратная связь"};
        ASSERT_EQ(window.Links().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const LinkLabel& link = *window.Links()[i];
            EXPECT_EQ(link.text(), captions[qsizetype(i)]);
            ExpectIdle(link);
        }
    });
}

TEST_F(AboutTest, LinkTurnsRedWithTheHandCursorUnderTheMouseAndOpensOnClick) {
    RunAbout([&](AboutWindow& window) {
        // The mouse moves through the About window itself, whatever stands beside it.
        QWindow* handle = window.windowHandle();
        ASSERT_NE(handle, nullptr);
        const QPoint outside(5, 5);
        // Starts away from the links, so that moving to the first one is a real entry even if the
        // pointer already stood over it.
        QTest::mouseMove(handle, outside);
        for (LinkLabel* link : window.Links()) {
            SCOPED_TRACE(link->text().toStdString());
            // The event goes to the window's handle, so the centre of the label is translated into
            // window coordinates.
            QTest::mouseMove(handle, link->mapTo(&window, link->rect().center()));
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            QTest::mouseMove(handle, outside);
            ExpectIdle(*link);
        }
        // These clicks go straight to the labels and do not depend on where the pointer was left.
        // Their order is the order in which desktop.opened is compared below.
        for (LinkLabel* link : window.Links())
            QTest::mouseClick(link, Qt::LeftButton);
    });
    // Each link leads to a page of the manual, in the language of the interface.
    EXPECT_EQ(desktop.opened,
              (std::vector<QUrl>{
                  ManualPageUrl("ru", "index.html"), ManualPageUrl("ru", "command-line.html"),
                  ManualPageUrl("ru", "levels.html"), ManualPageUrl("ru", "contact.html")}));
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(AboutTest, LinksFollowTheLanguageAndSayWhenThereIsNoManual) {
    ClickItem(menu_item::kEnglish);
    RunAbout([](AboutWindow& window) { QTest::mouseClick(window.Links()[0], Qt::LeftButton); });
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{ManualPageUrl("en", "index.html")});

    fs::remove_all(ExecutableFolder() / "manual");
    RunAbout([](AboutWindow& window) { QTest::mouseClick(window.Links()[3], Qt::LeftButton); });
    EXPECT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.notices,
              QStringList{QString::fromStdString(
                  "The user manual is not found:\r\n" +
                  (ExecutableFolder() / "manual" / "en" / "contact.html").string())});
}

// openbox minimizes a dialog without a minimize box all the same, and the main window with it.
TEST_F(AboutTest, AMinimizedAboutWindowComesBackAtOnce) {
    RunAbout([](AboutWindow& window) {
        window.setWindowState(Qt::WindowMinimized);
        // Polls for up to 1000 ms while events keep being handled, since a change of window state
        // can arrive as an event after the call that asked for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }, 1000));
        EXPECT_TRUE(window.isVisible());
    });
}

TEST_F(AboutTest, OkEndsWithModalResult10AndTheWindowIsFreed) {
    RunAbout([](AboutWindow& window) { window.OkButton().click(); });
    EXPECT_EQ(result, AboutWindow::kOkResult);
    EXPECT_EQ(result, 10);
    EXPECT_TRUE(about.isNull());

    desktop.modalScript = [](QDialog& dialog) {
        static_cast<AboutWindow&>(dialog).OkButton().click();
    };
    EXPECT_EQ(sapwick::ShowAbout(Window(), desktop, InterfaceLanguage::Russian, [](const char*) {}),
              10);
}

TEST_F(AboutTest, CloseBoxFreesTheWindowAsOkDoes) {
    RunAbout([](AboutWindow& window) { window.close(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(about.isNull());
    // Looks through all top-level widgets, hidden ones included, so it would also find a second
    // About window that the pointer does not follow.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_NE(window->windowTitle(), "About Sapwick v2.1");
    }
}

// In each language every text of the window is that language's, drawn whole.
TEST_F(AboutTest, ScreenshotsInBothLanguages) {
    const struct {
        int languageItem;
        const about::Texts& texts;
        const char* name;
    } languages[] = {
        {menu_item::kRussian, about::kRussian, "about"},
        {menu_item::kEnglish, about::kEnglish, "about-english"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        ClickItem(language.languageItem);
        RunAbout([&](AboutWindow& window) {
            EXPECT_EQ(window.windowTitle().toStdString(), language.texts.caption);
            std::vector<QWidget*> captions;
            for (QLabel* label : window.findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) captions.push_back(label);
            }
            captions.push_back(&window.OkButton());
            QStringList texts;
            for (const QWidget* caption : captions) {
                texts.push_back(caption->property("text").toString());
            }
            const about::Texts& t = language.texts;
            const char* expected[] = {t.title,
                                      t.releaseYears,
                                      t.distributionTerms,
                                      t.credit,
                                      t.manual.caption,
                                      t.manualPages,
                                      t.pages[0].caption,
                                      t.pages[1].caption,
                                      t.pages[2].caption,
                                      t.ok};
            ASSERT_EQ(texts.size(), qsizetype(std::size(expected)));
            for (const char* text : expected)
                EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
            SaveScreenshot(window, language.name, captions);
        });
    }
}

// Nothing of the Russian window is left in the English one.
TEST_F(AboutTest, TheEnglishWindowIsEnglish) {
    ClickItem(menu_item::kEnglish);
    RunAbout([](AboutWindow& window) {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            const QString text = label->text();
            for (const QChar c : text) {
                EXPECT_FALSE(c.script() == QChar::Script_Cyrillic) << text.toStdString();
            }
        }
    });
}

}  // namespace
}  // namespace sapwick::testing
