#include "sapwick/optimizer.h"

#include <algorithm>

#include "body_loop.h"
#include "body_text.h"
#include "engine_context.h"
#include "head.h"
#include "table_cells.h"

namespace sapwick {

OptimizeResult OptimizeDocument(std::string& text, const OptimizeOptions& options) {
    const std::int64_t total = static_cast<std::int64_t>(text.size());
    const std::int64_t progressStep = total / 25;
    if (options.progress) options.progress(1);

    const std::size_t bodyStart = BodyStart(text);
    if (bodyStart == std::string::npos) return {OptimizeStatus::NoBody, 0, 0};

    TagCounters counters;
    // The paragraph memo holds at most a 128th part of the document, and only a document
    // of 256 KB or more has one: a smaller one is rewritten in well under a millisecond anyway,
    // and the memo's strings would add to the memory it takes more than they save in time.
    constexpr std::size_t kMemoFrom = std::size_t{1} << 18;
    EngineScratch scratch(text.size() >= kMemoFrom ? text.size() / 128 : 0);
    EngineContext context(options.level, options.pictures, options.progress, counters, scratch);
    std::string result = RebuildHead(context, std::string_view(text).substr(0, bodyStart));
    SetProgressFor(context, static_cast<std::int64_t>(bodyStart), progressStep);

    // The body start tag runs to its ">" (a truncated file: to the end of the text).
    const std::size_t tagEnd = text.find('>', bodyStart);
    const std::size_t restStart = tagEnd == std::string::npos ? text.size() : tagEnd + 1;
    // The body grows in blocks of a sixty-fourth of the document, between 4 KB and 4 MB.
    const std::size_t blockBytes =
        std::clamp<std::size_t>(text.size() / 64, std::size_t{1} << 12, std::size_t{1} << 22);
    FastBodyText body(
        BodyStartLine(std::string_view(text).substr(bodyStart, restStart - bodyStart)), blockBytes,
        &text, result.size());
    StripComments(counters, text, restStart);
    // The walk rewrites the text in place as it goes.
    RewriteBody(context, body, text, restStart, total, progressStep);
    // The document's buffer, of no more use to the walk, takes the result: the head and the body,
    // then the placeholders of empty cells.
    body.TakeInto(text, result);
    RepairTableCells(text, result.size());
    return {OptimizeStatus::Optimized, counters.tagsBefore, counters.tagsAfter};
}

}  // namespace sapwick
