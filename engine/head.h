// The rebuilt head: DOCTYPE, title, charset META line and the small style sheet derived from the
// document's p.MsoNormal rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "sapwick/document_facts.h"

namespace sapwick {

// Reads the paragraph defaults and the charset of head into context and returns the new head.
std::string RebuildHead(EngineContext& context, std::string_view head);

// "<body bgcolor=... background=...>" CR LF from the body start tag, or "<body>" CR LF.
std::string BodyStartLine(std::string_view bodyTag);

}  // namespace sapwick
