/*
 * Matches the three level names exactly, case included, and words the error for any other name;
 * both functions spell out the same list.
 */
#include "sapwick/pipeline/level_names.h"

namespace sapwick {

std::optional<FormattingLevel> LevelNamed(std::string_view name) {
    if (name == "maximum") return FormattingLevel::Maximum;
    if (name == "approximate") return FormattingLevel::Approximate;
    if (name == "clean") return FormattingLevel::Clean;
    return std::nullopt;
}

std::string UnknownLevelText(std::string_view name) {
    return "unknown level \"" + std::string(name) + "\": use maximum, approximate or clean";
}

}  // namespace sapwick
