/*
 * Builds the JSON lines by joining strings, with no JSON library. Free text such as names, reasons
 * and warnings goes through JsonString, which checks it as UTF-8 one sequence at a time and
 * escapes what JSON does not allow raw. Keys, numbers and status words are written directly. The
 * helpers return pieces that the two line builders put together in a fixed order.
 */
#include "stats_json.h"

#include <cstdio>

namespace sapwick::cli {

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[at] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails without a check of its own.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    const auto continues = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xbf) {
        return byte(i) >= low && byte(i) <= high;
    };
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and 80 to BF cannot begin a sequence: all of them
    // fall through to 0.
    if (lead >= 0xc2 && lead <= 0xdf) return continues(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // After E0 a second byte below A0 would be overlong (under U+0800); after ED one above 9F
        // would give a surrogate, U+D800 to U+DFFF.
        const unsigned low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned high = lead == 0xed ? 0x9f : 0xbf;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // After F0 a second byte below 90 would be overlong (under U+10000); after F4 one above 8F
        // would pass U+10FFFF.
        const unsigned low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xf4 ? 0x8f : 0xbf;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

void AppendEscape(std::string& out, unsigned codeUnit) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", codeUnit);
    out += escaped;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            // A byte that is no part of UTF-8 text stands for itself as U+DC00 + the byte, as
            // Python's "surrogateescape" decodes it, so that the name can be had back.
            AppendEscape(out, 0xdc00 + static_cast<unsigned char>(c));
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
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
                    AppendEscape(out, static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
        ++at;
    }
    return out + "\"";
}

namespace {

// Begins with a comma, so it can only follow a field already written.
std::string FigureFields(const DocumentFigures& figures) {
    return ",\"bytes_before\":" + std::to_string(figures.bytesBefore) +
           ",\"bytes_after\":" + std::to_string(figures.bytesAfter) +
           ",\"tags_before\":" + std::to_string(figures.tagsBefore) +
           ",\"tags_after\":" + std::to_string(figures.tagsAfter);
}

std::string JsonList(const std::vector<std::string>& items) {
    std::string list = "[";
    // A size above 1 means that something follows the bracket, so the first item gets no comma.
    for (const std::string& item : items)
        list += (list.size() > 1 ? "," : "") + JsonString(item);
    return list + "]";
}

}  // namespace

std::string_view RecordStatus(const DocumentReport& report) {
    // Asked before failed, so that a report with both flags set gets the more exact word.
    if (report.checkFailed) return "verify_failed";
    if (report.failed) return "failed";
    if (report.skipped) return "skipped";
    return report.copied ? "copied" : "stored";
}

std::string DocumentRecordJson(std::string_view file, const DocumentReport& report) {
    std::string line = "{\"file\":" + JsonString(file) + ",\"status\":\"" +
                       std::string(RecordStatus(report)) + "\"";
    if (!report.reasons.empty()) {
        std::string reason;
        for (const std::string& each : report.reasons)
            reason += (reason.empty() ? "" : "; ") + each;
        line += ",\"reason\":" + JsonString(reason);
    }
    if (!report.result.empty()) line += ",\"result\":" + JsonString(report.result);
    if (report.figures) {
        line += FigureFields(*report.figures) +
                ",\"pictures_copied\":" + std::to_string(report.picturesCopied) +
                ",\"pictures_skipped\":" + std::to_string(report.picturesSkipped);
    }
    if (!report.warnings.empty()) line += ",\"warnings\":" + JsonList(report.warnings);
    return line + "}";
}

std::string TotalStatsJson(const DocumentCounts& counts, const DocumentFigures& totals) {
    return "{\"files\":" + std::to_string(counts.files) +
           ",\"failed\":" + std::to_string(counts.failed) +
           ",\"skipped\":" + std::to_string(counts.skipped) +
           (counts.verify ? ",\"verify_failed\":" + std::to_string(counts.verifyFailed) : "") +
           FigureFields(totals) + ",\"stored\":" + std::to_string(counts.stored) +
           ",\"pictures_copied\":" + std::to_string(counts.picturesCopied) +
           ",\"pictures_skipped\":" + std::to_string(counts.picturesSkipped) +
           (counts.copies ? ",\"copied\":" + std::to_string(counts.copied) : "") + "}";
}

}  // namespace sapwick::cli
