#include "picture_references.h"

#include <algorithm>
#include <optional>

#include "sapwick/document_facts.h"
#include "sapwick/pipeline/code_page.h"

namespace sapwick {

namespace {

// A src value, as offsets into the text: its first byte and the byte after it (its closing
// quote, where it has quotes).
struct SourceValue {
    std::size_t start = 0;
    std::size_t end = 0;
    bool quoted = true;
};

// The src value of the tag that starts at tagStart, when the tag (up to its first ">") has one:
// in quotes, or without them up to a blank, tab, CR, LF or the tag's end.
std::optional<SourceValue> FindSourceValue(std::string_view text, std::size_t tagStart,
                                           std::size_t tagEnd) {
    const std::size_t src = text.find("src=", tagStart);
    if (src == std::string_view::npos || src >= tagEnd) return std::nullopt;
    const std::size_t open = src + 4;
    if (open >= tagEnd) return std::nullopt;
    if (text[open] != '"' && text[open] != '\'') {
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", open), tagEnd);
        // A value without quotes holds none of the bytes HTML keeps out of one.
        if (end == open ||
            text.substr(open, end - open).find_first_of("\"'=<`") != std::string_view::npos) {
            return std::nullopt;
        }
        return SourceValue{open, end, false};
    }
    const std::size_t close = text.find(text[open], open + 1);
    if (close == std::string_view::npos || close > tagEnd) return std::nullopt;
    return SourceValue{open + 1, close, true};
}

bool LeavesDocumentFolder(std::string_view value, std::string_view imageName) {
    return value.find("..") != std::string_view::npos ||
           value.find(':') != std::string_view::npos || value.starts_with('/') ||
           value.starts_with('\\') || imageName.find_first_of("/\\") != std::string_view::npos;
}

// The picture a value names, with "%20" read as a blank; nullopt when it is not a plain file
// inside the document's folder.
std::optional<PictureReference> ReferencedPicture(std::string_view value,
                                                  std::string_view charset) {
    std::string decoded(value);
    UnescapeBlanks(decoded);
    const std::size_t slash = decoded.find('/');
    const std::string_view whole(decoded);
    const std::string_view folderPart =
        slash == std::string::npos ? std::string_view() : whole.substr(0, slash);
    const std::string_view imageName = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const std::optional<std::string> folder = DocumentToNative(folderPart, charset);
    const std::optional<std::string> name = DocumentToNative(imageName, charset);
    if (!folder || !name) return std::nullopt;
    PictureReference picture{*folder, *name};
    if (!StaysInsideFolder(picture)) return std::nullopt;
    return picture;
}

}  // namespace

PointedReferences PointReferencesAt(std::string_view text, std::string_view folderName,
                                    std::string_view charset) {
    PointedReferences result;
    std::string& out = result.text;
    out.reserve(text.size() + 64);
    std::size_t done = 0;
    std::size_t tagStart = 0;
    while ((tagStart = text.find("<img", done)) != std::string_view::npos) {
        const std::size_t gt = text.find('>', tagStart);
        const std::size_t tagEnd = gt == std::string_view::npos ? text.size() : gt;
        const std::optional<SourceValue> quoted = FindSourceValue(text, tagStart, tagEnd);
        if (!quoted) {
            const std::size_t next = gt == std::string_view::npos ? text.size() : gt + 1;
            out.append(text.substr(done, next - done));
            done = next;
            continue;
        }
        out.append(text.substr(done, quoted->start - done));
        done = quoted->end;
        result.anyReference = true;

        const std::string_view written = text.substr(quoted->start, quoted->end - quoted->start);
        // Word 2000 writes "./report_files/image001.gif": the same picture as without "./".
        const std::string_view value = written.starts_with("./") ? written.substr(2) : written;
        const std::size_t slash = value.find('/');
        const std::string_view imageName =
            slash == std::string_view::npos ? value : value.substr(slash + 1);
        const std::optional<PictureReference> picture = LeavesDocumentFolder(value, imageName)
                                                            ? std::nullopt
                                                            : ReferencedPicture(value, charset);
        if (!picture) {
            out.append(written);
            const bool outside = StepsOutOfFolder(value);
            if (outside || LiesFoldersDown(value)) {
                if (std::optional<std::string> native = DocumentToNative(value, charset)) {
                    result.left.push_back({std::move(*native), outside
                                                                   ? FileError::Kind::OutsideFolder
                                                                   : FileError::Kind::FoldersDown});
                }
            }
            continue;
        }
        // The name keeps its escapes: a browser reads "%20" in it as the blank of the file. The
        // folder's name may hold a blank: a value without quotes gets them.
        const std::string_view quote = quoted->quoted ? "" : "\"";
        out.append(quote).append(folderName).append("/").append(imageName).append(quote);
        result.pictures.push_back(*picture);
    }
    out.append(text.substr(done));
    return result;
}

}  // namespace sapwick
