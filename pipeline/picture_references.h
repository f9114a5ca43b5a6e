// The picture references of a document being saved: every src of an "<img" element that names a
// picture inside the document's folder is pointed into the picture folder of the saved file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/picture_copy.h"

namespace sapwick {

struct PointedReferences {
    std::string text;                        // the document with its references rewritten
    std::vector<PictureReference> pictures;  // what to copy, relative to the document's folder
    bool anyReference = false;               // an "<img" with a quoted src: the folder is made
};

// Points each src value "folder/name" (or "name") at folderName/name, folderName written in the
// document's bytes. Values that leave the document's folder are kept as they are; an "<img"
// without a quoted src in its tag is passed through and the scan moves past it.
PointedReferences PointReferencesAt(std::string_view text, std::string_view folderName,
                                    std::string_view charset);

}  // namespace sapwick
