#include "optimizer.h"

#include <algorithm>

#include "body_loop.h"
#include "body_text.h"
#include "engine_context.h"
#include "head.h"
#include "table_cells.h"

namespace sapwick {

FormattingLevel CheckedLevel(const EngineWindow& window) {
    if (window.IsChecked(menu_item::kMaximum)) return FormattingLevel::Maximum;
    if (window.IsChecked(menu_item::kApproximate)) return FormattingLevel::Approximate;
    return FormattingLevel::Clean;
}

void OptimizeDocument(EngineWindow& window, TagCounters& counters, const BatchContext& batch,
                      std::string& text, std::string_view batchFileName) {
    const std::int64_t total = static_cast<std::int64_t>(text.size());
    const std::int64_t progressStep = total / 25;
    window.SetProgress(1);

    const std::size_t bodyStart = BodyStart(text);
    if (bodyStart == std::string::npos) {
        window.ShowNotice(EngineNotice::NoBody);
        return;
    }

    EngineScratch scratch;
    EngineContext context{window, counters, batch,  {}, std::string(batchFileName),
                          {},     false,    scratch};
    std::string result = RebuildHead(context, std::string_view(text).substr(0, bodyStart));
    SetProgressFor(context, static_cast<std::int64_t>(bodyStart), progressStep);

    // The body start tag runs to its ">" (a truncated file: to the end of the text).
    const std::size_t tagEnd = text.find('>', bodyStart);
    const std::size_t restStart = tagEnd == std::string::npos ? text.size() : tagEnd + 1;
    // The body grows in blocks of a sixty-fourth of the document, between 4 KB and 4 MB.
    const std::size_t blockBytes =
        std::clamp<std::size_t>(text.size() / 64, std::size_t{1} << 12, std::size_t{1} << 22);
    FastBodyText body(
        BodyStartLine(std::string_view(text).substr(bodyStart, restStart - bodyStart)), blockBytes);
    StripComments(counters, text, restStart);
    // The walk rewrites the text in place as it goes.
    RewriteBody(context, body, text, restStart, total, progressStep);
    // The document's buffer, of no more use to the walk, takes the result: the head and the body,
    // then the placeholders of empty cells.
    body.TakeInto(text, result);
    RepairTableCells(text, result.size());
}

}  // namespace sapwick
