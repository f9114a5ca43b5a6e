// The rebuilt head: DOCTYPE, title, charset META line and the small style sheet derived from the
// document's p.MsoNormal rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine_context.h"

namespace sapwick {

// Where the document's body starts: its first "<body" wherever it stands, else its first
// "<BODY"; npos when it has neither. What comes before is its head.
std::size_t BodyStart(std::string_view text);

// Reads the paragraph defaults and the charset of head into context and returns the new head.
std::string RebuildHead(EngineContext& context, std::string_view head);

// The charset that head declares ("charset=" ignoring case, up to a quote, blank, ";" or ">").
std::string DeclaredCharset(std::string_view head);

// The charset the rebuilt META line names, "" for the fixed windows-1251 line: as declared,
// except that a head that begins with a UTF-8 byte order mark, or declares one of Word's UTF-16
// labels ("unicode", "utf-16", "utf-16le", "utf-16be", "ucs-2"), is UTF-8.
std::string EffectiveCharset(std::string_view head);

// "<body bgcolor=... background=...>" CR LF from the body start tag, or "<body>" CR LF.
std::string BodyStartLine(std::string_view bodyTag);

}  // namespace sapwick
