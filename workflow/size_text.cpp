#include "sapwick/workflow/size_text.h"

#include <cmath>

namespace sapwick {

std::string SizeText(const UiStrings& s, std::uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " " + s.UnitBytes;
    const std::string* units[] = {&s.UnitKilobytes, &s.UnitMegabytes, &s.UnitGigabytes,
                                  &s.UnitTerabytes};
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    // A value that rounds to 1024 of one unit is shown as 1,0 of the next.
    while (unit + 1 < std::size(units) && value >= 1023.95) {
        value /= 1024;
        ++unit;
    }
    const auto tenths = static_cast<std::uint64_t>(std::llround(value * 10));
    return std::to_string(tenths / 10) + s.DecimalSeparator + std::to_string(tenths % 10) + " " +
           *units[unit];
}

}  // namespace sapwick
