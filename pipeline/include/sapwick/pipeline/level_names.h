// The formatting levels by the names every front end gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sapwick/optimizer.h"

namespace sapwick {

// The level named "maximum", "approximate" or "clean".
std::optional<FormattingLevel> LevelNamed(std::string_view name);

// Why name is no level, as the messages say it.
std::string UnknownLevelText(std::string_view name);

}  // namespace sapwick
