#include "stats_json.h"

#include <cstdio>

namespace sapwick::cli {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string FigureFields(const DocumentFigures& figures) {
    return ",\"bytes_before\":" + std::to_string(figures.bytesBefore) +
           ",\"bytes_after\":" + std::to_string(figures.bytesAfter) +
           ",\"tags_before\":" + std::to_string(figures.tagsBefore) +
           ",\"tags_after\":" + std::to_string(figures.tagsAfter) + "}";
}

}  // namespace

std::string DocumentStatsJson(std::string_view file, const DocumentFigures& figures) {
    return "{\"file\":" + JsonString(file) + FigureFields(figures);
}

std::string TotalStatsJson(const DocumentCounts& counts, const DocumentFigures& totals) {
    return "{\"files\":" + std::to_string(counts.files) +
           ",\"failed\":" + std::to_string(counts.failed) +
           ",\"skipped\":" + std::to_string(counts.skipped) + FigureFields(totals);
}

}  // namespace sapwick::cli
