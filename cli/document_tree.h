// The documents under a folder given with -r: every .htm and .html file (any case), in the byte
// order of their paths, leaving out what is not the site's own pages: Word's picture folders,
// which hold the pieces of one page (header.htm, frames) beside its pictures, a folder the run
// writes into, and symbolic links, so that no document is reached twice or from outside.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sapwick/files/file_identity.h"

namespace sapwick::cli {

struct TreeCallbacks {
    // A document: its path relative to the folder ("sub/x.htm").
    std::function<void(std::string_view relative)> document;
    // A folder under it that could not be read: its relative path and the errno.
    std::function<void(std::string_view relative, int error)> unreadable;
    // Optional. Something the walk leaves out on purpose, and why ("Word's picture folder of
    // x.htm"); a folder's path ends with "/".
    std::function<void(std::string_view relative, std::string_view why)> leftOut;
    // Optional. A regular file that is no document, outside Word's picture folders.
    std::function<void(std::string_view relative)> otherFile;
};

// True when name is the picture folder Word makes for a document whose name without its
// extension is stem: stem and "_files", ".files", "-Dateien" or another of the words Word
// writes in its languages, in any case.
bool IsPictureFolderOf(std::string_view name, std::string_view stem);

// What the walk leaves out besides Word's picture folders and links.
struct TreeExclusions {
    std::optional<FileIdentity> folder;  // a folder the run writes into (--out-dir)
    std::string resultPrefix;  // "opt-" for --prefix: opt-x.htm beside x.htm is x.htm's result
    std::vector<std::string> patterns;  // --exclude: files and folders whose name matches
};

// The --exclude pattern that leaves out a file or folder: one without "/" is matched against its
// name, one with "/" against its path (below the walked folder, or as given); nullptr for none.
const std::string* ExcludingPattern(const std::vector<std::string>& patterns,
                                    std::string_view path);

// Walks folder. A folder under it is passed over when it holds "filelist.xml" (Word writes that
// list into every picture folder it makes), when it is the picture folder of a document beside it
// (IsPictureFolderOf), when it is the excluded folder or matches a pattern. The folder itself is
// always walked. Symbolic links, special files and the temporaries of runs are left out.
void WalkDocumentTree(const std::string& folder, const TreeExclusions& excluded,
                      const TreeCallbacks& callbacks);

}  // namespace sapwick::cli
