#include "window_hooks.h"

#include "save_document.h"

namespace sapwick {

std::optional<std::filesystem::path> WindowHooks::AskResultPath(const std::string& name) {
    const std::optional<std::string> path = app_.window.RunSaveDialog(name);
    if (!path) return std::nullopt;
    NoteSavedPath(app_, *path);
    return std::filesystem::path(*path);
}

}  // namespace sapwick
