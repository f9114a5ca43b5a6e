/*
 * Reads a body through a temporary BodyReading and returns its structure.
 */
#include "sapwick/verify/page_structure.h"

#include "body_reading.h"

namespace sapwick::verify {

PageStructure ReadPageStructure(std::string_view body) {
    return BodyReading(body, false).Structure();
}

}  // namespace sapwick::verify
