#include "sapwick/workflow/size_text.h"

#include <cmath>

namespace sapwick {

namespace {

// The units above bytes, 1024 times each other.
constexpr std::size_t kUnitCount = 4;

const std::string& Unit(const UiStrings& s, std::size_t unit) {
    const std::string* units[kUnitCount] = {&s.UnitKilobytes, &s.UnitMegabytes, &s.UnitGigabytes,
                                            &s.UnitTerabytes};
    return *units[unit];
}

// The unit that bytes are written in: none below a kilobyte, else the largest that leaves a
// whole part once rounded to tenths (a value that rounds to 1024 of one unit is 1,0 of the next).
std::optional<std::size_t> UnitOf(std::uint64_t bytes) {
    if (bytes < 1024) return std::nullopt;
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    while (unit + 1 < kUnitCount && value >= 1023.95) {
        value /= 1024;
        ++unit;
    }
    return unit;
}

// bytes in unit, with one decimal.
std::string Number(const UiStrings& s, std::uint64_t bytes, std::optional<std::size_t> unit) {
    if (!unit) return std::to_string(bytes);
    const double value = double(bytes) / std::pow(1024.0, double(*unit + 1));
    const auto tenths = static_cast<std::uint64_t>(std::llround(value * 10));
    return std::to_string(tenths / 10) + s.DecimalSeparator + std::to_string(tenths % 10);
}

std::string UnitText(const UiStrings& s, std::optional<std::size_t> unit) {
    return unit ? Unit(s, *unit) : s.UnitBytes;
}

}  // namespace

std::string SizeText(const UiStrings& s, std::uint64_t bytes) {
    const std::optional<std::size_t> unit = UnitOf(bytes);
    return Number(s, bytes, unit) + " " + UnitText(s, unit);
}

std::string SizeOfText(const UiStrings& s, std::uint64_t done, std::uint64_t total) {
    const std::optional<std::size_t> unit = UnitOf(total);
    return Number(s, done, unit) + " " + s.WordOf + " " + Number(s, total, unit) + " " +
           UnitText(s, unit);
}

}  // namespace sapwick
