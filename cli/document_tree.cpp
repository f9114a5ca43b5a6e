/*
 * Walks a folder tree depth first and reports through callbacks what it finds: documents, other
 * files, and things left out with a reason. Each folder is read whole into a Listing, sorted into
 * path order, then sifted entry by entry: exclusion patterns first, then the entry's kind, then,
 * for a folder, the tests that decide whether to enter it. A folder's documents are gathered
 * before its entries are judged, because a picture folder or a prefixed result may be known only
 * by the document beside it.
 */
#include "document_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "sapwick/document_facts.h"
#include "sapwick/files/safe_write.h"
#include "shell_quoted.h"

namespace sapwick::cli {

namespace {

// The words Word puts after a page's name for its picture folder, in the languages it speaks:
// "report_files" in English, "report-Dateien" in German, "report.files" in Russian.
constexpr std::string_view kPictureFolderWords[] = {
    "files",     "file",      "dateien",  "fichiers", "archivos",    "arquivos",
    "ficheiros", "bestanden", "filer",    "soubory",  "subory",      "tiedostot",
    "pliki",     "elemei",    "datoteke", "fajlovi",  "dosyalar",    "failid",
    "fails",     "bylos",     "fisiere",  "fitxers",  "fitxategiak",
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLowerChar(x) == AsciiLowerChar(y);
           });
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           EqualIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

// The name's length without ".htm" or ".html", or 0 when it is no document's name.
std::size_t DocumentStemLength(std::string_view name) {
    if (name.starts_with(kTemporaryPrefix)) return 0;  // a write of a run, not a document
    for (const std::string_view extension : {".htm", ".html"}) {
        // The name must be longer than the extension, so a file called just ".htm" is no document.
        // "page.html" fails the first extension and passes the second, giving 9 - 5 = 4.
        if (name.size() > extension.size() && EndsWithIgnoringAsciiCase(name, extension)) {
            return name.size() - extension.size();
        }
    }
    return 0;
}

enum class EntryKind : std::uint8_t { File, Folder, Link, Special };

// One name of a folder's listing, in the listing's buffer of names.
struct Entry {
    // An offset rather than a view, because the buffer may move as it grows while the folder is
    // read.
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    EntryKind kind = EntryKind::File;
    bool IsFolder() const { return kind == EntryKind::Folder; }
};

EntryKind KindOf(unsigned char type) {
    if (type == DT_DIR) return EntryKind::Folder;
    if (type == DT_REG) return EntryKind::File;
    if (type == DT_LNK) return EntryKind::Link;
    return EntryKind::Special;
}

// A folder's entries, their names in one buffer: a folder of a million documents costs little
// more than their names.
class Listing {
  public:
    // False, with errno set, when path cannot be read.
    bool Read(const std::string& path) {
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), ::closedir);
        if (!folder) return false;
        const int fd = ::dirfd(folder.get());
        for (;;) {
            // readdir returns null both at the folder's end and on an error, and only errno tells
            // them apart. It is cleared before each call because the fstatat below may have left a
            // value in it.
            errno = 0;
            const dirent* read = ::readdir(folder.get());
            if (read == nullptr) return errno == 0;
            const std::string_view name = read->d_name;
            if (name == "." || name == "..") continue;
            unsigned char type = read->d_type;
            if (type == DT_UNKNOWN) {  // some file systems leave the type to a call
                struct stat status {};
                // A link is taken as itself, not as its target. An entry whose status cannot be
                // had is passed over without failing the listing.
                if (::fstatat(fd, read->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISDIR(status.st_mode)   ? DT_DIR
                       : S_ISREG(status.st_mode) ? DT_REG
                       : S_ISLNK(status.st_mode) ? DT_LNK
                                                 : DT_UNKNOWN;
            }
            // The offset is the buffer's size before the name is added: after "a.htm" at 0, the
            // next name starts at 5.
            entries_.push_back({static_cast<std::uint32_t>(names_.size()),
                                static_cast<std::uint32_t>(name.size()), KindOf(type)});
            names_.append(name);
        }
    }

    std::vector<Entry>& Entries() { return entries_; }
    std::string_view Name(const Entry& e) const {
        return std::string_view(names_).substr(e.offset, e.length);
    }

    // The order of paths: a folder's entries come where "name/" would.
    bool InPathOrder(const Entry& a, const Entry& b) const {
        const std::string_view x = Name(a);
        const std::string_view y = Name(b);
        const std::size_t common = std::min(x.size(), y.size());
        const int compared = x.substr(0, common).compare(y.substr(0, common));
        if (compared != 0) return compared < 0;
        // Where one name is the start of the other, the next byte decides, with "/" standing for a
        // folder's end and 0 for a file's. A folder "a" thus comes after "a.htm", since "/" is 47
        // and "." is 46, just as "a/x.htm" sorts after "a.htm".
        const auto after = [&](std::string_view name, const Entry& e) -> unsigned char {
            if (common < name.size()) return static_cast<unsigned char>(name[common]);
            return e.IsFolder() ? '/' : 0;
        };
        return after(x, a) < after(y, b);
    }

  private:
    std::string names_;
    std::vector<Entry> entries_;
};

// Holds the rules and callbacks of one walk by reference, so both must outlive it.
class TreeWalk {
  public:
    TreeWalk(const TreeExclusions& excluded, const TreeCallbacks& callbacks)
        : excluded_(excluded), callbacks_(callbacks) {}

    // path: the folder as the system finds it; relative: its path below the walked folder, ""
    // or ending with "/".
    void Walk(const std::string& path, const std::string& relative) {
        Listing listing;
        if (!listing.Read(path)) {
            // Saved at once, since building the strings may change errno. The reported path loses
            // its closing slash; the walked folder itself is reported as "".
            const int error = errno;
            callbacks_.unreadable(relative.substr(0, relative.empty() ? 0 : relative.size() - 1),
                                  error);
            return;
        }
        std::vector<Entry>& entries = listing.Entries();
        const bool holdsFileList = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.kind == EntryKind::File &&
                   EqualIgnoringAsciiCase(listing.Name(e), "filelist.xml");
        });
        // Tested before anything in the folder is reported, so none of its pieces reaches a
        // callback. relative is empty only for the walked folder, which is therefore never left
        // out here.
        if (!relative.empty() && holdsFileList) {
            LeaveOut(relative, "Word's picture folder: it holds filelist.xml");
            return;
        }
        // Among files this is plain byte order, which the binary search in isResult relies on.
        std::sort(entries.begin(), entries.end(),
                  [&](const Entry& a, const Entry& b) { return listing.InPathOrder(a, b); });
        std::vector<std::string_view> documents;  // in byte order, as entries are
        for (const Entry& e : entries) {
            const std::string_view name = listing.Name(e);
            // A document that a pattern excludes is listed too, so its picture folder is still
            // recognized.
            if (e.kind == EntryKind::File && DocumentStemLength(name) > 0)
                documents.push_back(name);
        }
        const std::string_view prefix = excluded_.resultPrefix;
        // With the prefix "opt-", opt-x.htm is a result only when x.htm is a document of the same
        // folder; alone it counts as a document itself.
        const auto isResult = [&](std::string_view name) {
            return !prefix.empty() && name.starts_with(prefix) &&
                   std::binary_search(documents.begin(), documents.end(),
                                      name.substr(prefix.size()));
        };
        for (const Entry& e : entries) {
            const std::string_view name = listing.Name(e);
            const std::string child = relative + std::string(name);
            // Patterns are tried before the kind, so an excluded folder is never opened. child has
            // no closing slash yet, so a pattern meets a folder's path as it would a file's.
            if (const std::string* pattern = ExcludingPattern(excluded_.patterns, child)) {
                LeaveOut(e.IsFolder() ? child + "/" : child, "--exclude " + ShellQuoted(*pattern));
                continue;
            }
            switch (e.kind) {
                case EntryKind::Link:
                    LeaveOut(child, "a symbolic link");
                    continue;
                case EntryKind::Special:
                    LeaveOut(child, "no regular file");
                    continue;
                case EntryKind::File:
                    TakeFile(child, name, isResult(name));
                    continue;
                case EntryKind::Folder:
                    break;
            }
            const auto page =
                std::find_if(documents.begin(), documents.end(), [&](std::string_view document) {
                    return IsPictureFolderOf(name,
                                             document.substr(0, DocumentStemLength(document)));
                });
            if (page != documents.end()) {
                LeaveOut(child + "/", "Word's picture folder of " + ShellQuoted(*page));
            } else if (IsSkipped(path + "/" + std::string(name))) {
                LeaveOut(child + "/", "the --out-dir folder");
            } else {
                Walk(path + "/" + std::string(name), child + "/");
            }
        }
    }

  private:
    // The order of the tests matters. A temporary has no document stem, so without the first test
    // it would be reported as an other file; a result is named like a document, so without the
    // second it would be reported as one.
    void TakeFile(const std::string& child, std::string_view name, bool result) {
        if (name.starts_with(kTemporaryPrefix)) {
            LeaveOut(child, "a temporary file of a run");
        } else if (result) {
            LeaveOut(child, "the --prefix result of " +
                                ShellQuoted(name.substr(excluded_.resultPrefix.size())));
        } else if (DocumentStemLength(name) > 0) {
            callbacks_.document(child);
        } else if (callbacks_.otherFile) {
            callbacks_.otherFile(child);
        }
    }

    void LeaveOut(const std::string& relative, const std::string& why) const {
        if (callbacks_.leftOut) callbacks_.leftOut(relative, why);
    }

    // Device and inode are compared, so the folder is recognized however its path was spelled.
    // With no excluded folder no system call is made, and a failed lstat counts as not excluded.
    bool IsSkipped(const std::string& folder) const {
        struct stat status {};
        return excluded_.folder && ::lstat(folder.c_str(), &status) == 0 &&
               *excluded_.folder == FileIdentity{status.st_dev, status.st_ino};
    }

    const TreeExclusions& excluded_;
    const TreeCallbacks& callbacks_;
};

}  // namespace

bool IsPictureFolderOf(std::string_view name, std::string_view stem) {
    // The + 2 asks for a separator and at least one character after it, which also keeps the index
    // below in range. For the stem "report", "report_files" has its separator at 6 and its word
    // from 7.
    if (name.size() < stem.size() + 2 || !EqualIgnoringAsciiCase(name.substr(0, stem.size()), stem))
        return false;
    const char separator = name[stem.size()];
    if (separator != '_' && separator != '.' && separator != '-') return false;
    const std::string_view word = name.substr(stem.size() + 1);
    return std::any_of(std::begin(kPictureFolderWords), std::end(kPictureFolderWords),
                       [&](std::string_view known) { return EqualIgnoringAsciiCase(word, known); });
}

const std::string* ExcludingPattern(const std::vector<std::string>& patterns,
                                    std::string_view path) {
    if (patterns.empty()) return nullptr;
    const std::string whole(path);
    const std::size_t slash = whole.rfind('/');
    const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    for (const std::string& pattern : patterns) {
        const bool byPath = pattern.find('/') != std::string::npos;
        if (::fnmatch(pattern.c_str(), (byPath ? whole : name).c_str(), 0) == 0) return &pattern;
    }
    return nullptr;
}

void WalkDocumentTree(const std::string& folder, const TreeExclusions& excluded,
                      const TreeCallbacks& callbacks) {
    TreeWalk(excluded, callbacks).Walk(folder, "");
}

}  // namespace sapwick::cli
