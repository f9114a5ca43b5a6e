// The command line's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "optimizer.h"

namespace sapwick::cli {

struct Options {
    FormattingLevel level = FormattingLevel::Approximate;
    bool stats = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace sapwick::cli
