// The settings file: one line "Program Sapwick *", the language, level and batch digits, "*" and
// the batch folder, ended by CR LF. The language digit is read back as the other two are.
#include "sapwick/workflow/settings.h"

#include "file_error_words.h"

#include "sapwick/files/file_problem.h"
#include "sapwick/files/text_file.h"
#include "sapwick/workflow/menu_items.h"
#include "settings_location.h"

namespace sapwick {

namespace {

// The three digits (language, level, batch mode) after the first "*".
constexpr std::size_t kDigitCount = 3;

int LevelItem(char digit) {
    if (digit == '0') return menu_item::kMaximum;
    if (digit == '1') return menu_item::kApproximate;
    return menu_item::kClean;
}

int LanguageItem(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? menu_item::kEnglish : menu_item::kRussian;
}

// A digit other than these leaves the choice to the system's language.
int LanguageItem(char digit, InterfaceLanguage systemLanguage) {
    if (digit == '0') return menu_item::kRussian;
    if (digit == '1') return menu_item::kEnglish;
    return LanguageItem(systemLanguage);
}

int BatchItem(char digit) {
    if (digit == '0') return menu_item::kReplaceOriginal;
    if (digit == '1') return menu_item::kAskEachFile;
    if (digit == '2') return menu_item::kPrefixOpt;
    return menu_item::kOtherFolder;
}

char LevelDigit(const WindowPort& window) {
    if (window.IsChecked(menu_item::kApproximate)) return '1';
    if (window.IsChecked(menu_item::kClean)) return '2';
    return '0';
}

char BatchDigit(const WindowPort& window) {
    if (window.IsChecked(menu_item::kAskEachFile)) return '1';
    if (window.IsChecked(menu_item::kPrefixOpt)) return '2';
    if (window.IsChecked(menu_item::kOtherFolder)) return '3';
    return '0';
}

}  // namespace

void ReadSettings(Application& app) {
    AppState& state = app.state;
    state.SettingsPath = SettingsLocation(app.executableFolder);
    std::string text;
    std::error_code code;
    if (std::filesystem::is_regular_file(state.SettingsPath, code)) {
        // A settings file that cannot be read counts as an empty one.
        const std::string file = ReadTextDocument(state.SettingsPath).text;
        // Only the first "*" counts; without one the text is read from its start.
        const std::size_t star = file.find('*');
        text = star == std::string::npos ? file : file.substr(star + 1);
    }
    // A line with fewer than three digits (a file cut short, an empty one, none at all) gives
    // the defaults: the line end that reading adds is no digit. The defaults are the system's
    // language, Approximate and ReplaceOriginal.
    if (text.substr(0, text.find('\r')).size() >= kDigitCount) {
        app.window.CheckRadio(LanguageItem(text[0], app.systemLanguage));
        app.window.CheckRadio(LevelItem(text[1]));
        app.window.CheckRadio(BatchItem(text[2]));
    } else {
        app.window.CheckRadio(LanguageItem(app.systemLanguage));
        app.window.CheckRadio(menu_item::kApproximate);
        app.window.CheckRadio(menu_item::kReplaceOriginal);
    }
    // The folder follows the three digits and a "*"; the CR LF that reading puts at the end goes.
    std::string folder = text.size() > 4 ? text.substr(4) : std::string();
    folder.resize(folder.size() > 2 ? folder.size() - 2 : 0);
    state.BatchOutputFolder = folder;
}

void WriteSettings(Application& app) {
    AppState& state = app.state;
    if (state.SettingsPath.empty()) state.SettingsPath = SettingsLocation(app.executableFolder);
    const WindowPort& window = app.window;
    std::string line = "Program Sapwick *";
    line += window.IsChecked(menu_item::kEnglish) ? '1' : '0';
    line += LevelDigit(window);
    line += BatchDigit(window);
    line += '*';
    line += state.BatchOutputFolder.string();

    std::error_code code;
    std::filesystem::create_directories(state.SettingsPath.parent_path(), code);
    if (const std::optional<FileError> error = SaveTextFile(state.SettingsPath, line)) {
        app.window.ShowMessage(
            ProblemNotice(app.strings.MsgCannotWrite, {ProblemIn(app.strings, *error)}));
    }
}

}  // namespace sapwick
