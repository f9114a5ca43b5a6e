// Generated documents that look like what Word writes: a head with a large style sheet, and a
// body of styled paragraphs, spans, Office elements, conditional comments, tables and pictures,
// with lines wrapped the way Word wraps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sapwick::bench {

// A document of about targetBytes bytes; the same seed gives the same bytes.
std::string GenerateWordDocument(std::size_t targetBytes, std::uint32_t seed);

}  // namespace sapwick::bench
