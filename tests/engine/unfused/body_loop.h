// The body walk: the body cut into chunks that end after a paragraph's closing tag, every tag
// handed to its element rule, the tags counted before and after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "body_text.h"
#include "engine_context.h"

namespace sapwick::unfused {

// Removes every comment "<!--" ... "-->" from text at and after from, in place, and counts its
// tags as the chunks would have counted them. An unterminated comment stays.
void StripComments(TagCounters& counters, std::string& text, std::size_t from);

// Rewrites the text after the body start tag (text from restStart on) into body; text is used up
// (its bytes serve the walk). total and progressStep give the progress position: the characters
// consumed divided by the step.
void RewriteBody(const EngineContext& context, BodyText& body, std::string& text,
                 std::size_t restStart, std::int64_t total, std::int64_t progressStep);

void SetProgressFor(const EngineContext& context, std::int64_t consumed, std::int64_t progressStep);

}  // namespace sapwick::unfused
