// The picture references of a document being saved: every src of an "<img" element that names a
// picture inside the document's folder is pointed into the picture folder of the saved file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/file_error.h"
#include "sapwick/files/picture_copy.h"

namespace sapwick {

struct LeftPicture {
    std::filesystem::path source;
    FileError::Kind why;  // OutsideFolder or FoldersDown
};

struct PointedReferences {
    std::string text;                        // the document with its references rewritten
    std::vector<PictureReference> pictures;  // what to copy, relative to the document's folder
    bool anyReference = false;               // an "<img" with a src: the folder is made
    // The sources that step out of the document's folder ("../x.gif") or lie more than one
    // folder down ("a_files/sub/x.gif"), native and relative to it, each with why: not copied,
    // and no longer leading to their pictures from the saved file.
    std::vector<LeftPicture> left;
};

// Points each src value "folder/name" (or "name"), in quotes or not, at folderName/name,
// folderName written in the document's bytes (and a value without quotes given double quotes).
// Values that leave the document's folder are kept as they are; an "<img" without a src in its
// tag is passed through and the scan moves past it.
PointedReferences PointReferencesAt(std::string_view text, std::string_view folderName,
                                    std::string_view charset);

}  // namespace sapwick
