// Image references: an img element reduced to its source (and, at Maximum, its size), with its
// picture copied along when a batch is stored in another folder.
#pragma once

#include <string>

#include "engine_context.h"

namespace sapwick {

// Appends to out what tag (an image tag) becomes: "<img src=...>" plus CR LF, or nothing when it
// has no src token.
void RewriteImage(const EngineContext& context, std::string_view tag, std::string& out);

// When the pictures are copied with a batch document: copies the picture the token names (in
// quotes or not, in a folder beside the document or beside it itself) and points the token at the
// document's picture folder. Values that leave the document's folder are left alone; the copier
// is told of those that step out of it ("../x.gif"), not of addresses or deeper folders.
void CopyBatchImage(const EngineContext& context, std::string& token);

}  // namespace sapwick
