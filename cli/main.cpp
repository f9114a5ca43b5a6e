// sapwick-cli: optimizes a Word HTML document from a shell.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "document_checks.h"
#include "fixed_window.h"
#include "optimizer.h"
#include "options.h"
#include "stats_json.h"
#include "text_file.h"

namespace {

using sapwick::cli::FixedWindow;
using sapwick::cli::Options;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool ReadInput(const std::string& file, std::string& text) {
    if (file != "-") {
        std::optional<std::string> read = sapwick::ReadTextFile(file);
        if (!read) return false;
        text = std::move(*read);
        return true;
    }
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    text = sapwick::ApplyLineModel(bytes);
    return true;
}

int OptimizeOne(const Options& options) {
    const std::string& file = options.files.front();
    const std::string shown = file == "-" ? "standard input" : file;
    std::string text;
    if (!ReadInput(file, text)) {
        std::cerr << shown << ": cannot be read\n";
        return kExitUsage;
    }
    if (!sapwick::LooksLikeHtml(text)) {
        std::cerr << shown << ": not an HTML file (no </html> at its end)\n";
        return kExitFailed;
    }
    if (!sapwick::LooksLikeWordDocument(text)) {
        std::cerr << shown
                  << ": warning: not a Microsoft Word document; the result may be unexpected\n";
    }
    FixedWindow window(options.level, sapwick::menu_item::kReplaceOriginal);
    sapwick::TagCounters counters;
    const sapwick::BatchContext single;
    sapwick::DocumentFigures figures;
    figures.bytesBefore = static_cast<std::int64_t>(text.size());
    sapwick::OptimizeDocument(window, counters, single, text, "");
    if (!window.Notices().empty()) {
        std::cerr << shown << ": no <body> tag: nothing to optimize\n";
        return kExitFailed;
    }
    figures.bytesAfter = static_cast<std::int64_t>(text.size());
    figures.tagsBefore = counters.tagsBefore;
    figures.tagsAfter = counters.tagsAfter;
    const std::string out = sapwick::ApplyLineModel(text);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    if (options.stats) std::cerr << sapwick::cli::DocumentStatsJson(shown, figures) << '\n';
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const sapwick::cli::ParseResult parsed = sapwick::cli::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "sapwick-cli: " << parsed.error << "\n\n" << sapwick::cli::UsageText();
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << sapwick::cli::UsageText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "sapwick-cli 2.1\n";
        return kExitOk;
    }
    return OptimizeOne(options);
}
