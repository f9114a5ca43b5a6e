/*
 * Keeps the recently opened documents and the last folder in app.state.Recent, with a copy in a
 * text file beside the settings file. ReadRecentFiles replaces the state with what the file holds;
 * NoteOpenedFile and NoteLastFolder change the state first and then store it whole. The window
 * gets the paths after a read and after each opened file, not after a change of folder alone.
 */
#include "sapwick/workflow/recent_files.h"

#include <algorithm>

#include "sapwick/files/safe_write.h"
#include "sapwick/files/text_file.h"

namespace sapwick {

namespace {

constexpr std::string_view kHeading = "Sapwick recent files";
constexpr std::string_view kFolderKey = "folder=";
constexpr std::string_view kFileKey = "file=";

// The file holds one path per line, so a path with a line break would be read back cut short. Such
// a path is left out of the file but stays in the list in memory.
bool Writable(const std::filesystem::path& path) {
    const std::string native = path.string();
    return !native.empty() && native.find_first_of("\r\n") == std::string::npos;
}

std::filesystem::path RecentFilesPath(const AppState& state) {
    return state.SettingsPath.parent_path() / kRecentFileName;
}

// The list is a convenience: one that cannot be written is not worth a notice at every Open
// (the settings file beside it names a folder that cannot be written).
void Store(Application& app) {
    if (app.state.SettingsPath.empty()) return;
    (void)WriteFileAtomically(RecentFilesPath(app.state), RecentFilesText(app.state.Recent));
}

void Show(Application& app) {
    std::vector<std::string> paths;
    for (const std::filesystem::path& file : app.state.Recent.files)
        paths.push_back(file.string());
    app.window.SetRecentFiles(paths);
}

}  // namespace

std::string RecentFilesText(const RecentFiles& recent) {
    std::string text(kHeading);
    text += '\n';
    if (Writable(recent.lastFolder)) {
        text.append(kFolderKey).append(recent.lastFolder.string()).append("\n");
    }
    for (const std::filesystem::path& file : recent.files) {
        if (Writable(file)) text.append(kFileKey).append(file.string()).append("\n");
    }
    return text;
}

RecentFiles ParseRecentFiles(std::string_view text) {
    RecentFiles recent;
    while (!text.empty()) {
        // A last line without a newline ends at the end of the text: for "file=/a", end is 7, and
        // the cap below removes 7 characters, not 8.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Lines with neither key, the heading among them, are skipped.
        if (line.starts_with(kFolderKey)) {
            recent.lastFolder = std::string(line.substr(kFolderKey.size()));
        } else if (line.starts_with(kFileKey) && line.size() > kFileKey.size() &&
                   recent.files.size() < kRecentFileCount) {
            recent.files.emplace_back(std::string(line.substr(kFileKey.size())));
        }
    }
    return recent;
}

void ReadRecentFiles(Application& app) {
    const BytesRead read = ReadFileBytes(RecentFilesPath(app.state));
    app.state.Recent = read.error ? RecentFiles{} : ParseRecentFiles(read.bytes);
    Show(app);
}

void NoteOpenedFile(Application& app, const std::filesystem::path& path) {
    std::vector<std::filesystem::path>& files = app.state.Recent.files;
    std::error_code code;
    const std::filesystem::path absolute = std::filesystem::absolute(path, code).lexically_normal();
    // Erasing before inserting moves a reopened file to the front without a duplicate: A, B, C
    // becomes C, A, B when C is opened.
    files.erase(std::remove(files.begin(), files.end(), absolute), files.end());
    files.insert(files.begin(), absolute);
    if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
    Store(app);
    Show(app);
}

void NoteLastFolder(Application& app, const std::filesystem::path& folder) {
    if (folder.empty() || folder == app.state.Recent.lastFolder) return;
    app.state.Recent.lastFolder = folder;
    Store(app);
}

}  // namespace sapwick
