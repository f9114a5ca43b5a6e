#include "image.h"

#include "scanner.h"
#include "text.h"

namespace sapwick {

void RewriteImage(const EngineContext& context, std::string_view tag, std::string& out) {
    std::string& token = context.scratch.token;
    token.assign(TagAttributeToken(tag, "src"));
    if (token.empty()) return;
    UnescapeBlanks(token);
    if (context.pictures.Copies()) CopyBatchImage(context, token);
    out.append("<img ").append(token);
    if (context.IsMaximum()) {
        const std::string_view width = TagAttributeToken(tag, "width");
        if (!width.empty()) out.append(" ").append(width);
        const std::string_view height = TagAttributeToken(tag, "height");
        if (!height.empty()) out.append(" ").append(height);
    }
    out.append(">\r\n");
}

void UnescapeBlanks(std::string& source) {
    ReplaceAll(source, "%20", " ");
}

namespace {

bool LeavesDocumentFolder(std::string_view value, std::string_view imageName) {
    return value.find("..") != std::string_view::npos ||
           value.find(':') != std::string_view::npos || value.front() == '/' ||
           value.front() == '\\' || imageName.find_first_of("/\\") != std::string_view::npos;
}

}  // namespace

void CopyBatchImage(const EngineContext& context, std::string& token) {
    const std::size_t open = token.find('"');
    const std::size_t close = open == std::string::npos ? open : token.find('"', open + 1);
    if (close == std::string::npos) return;
    std::string_view value = std::string_view(token).substr(open + 1, close - open - 1);
    // Word 2000 writes "./report_files/image001.gif" for the folder beside the page.
    if (value.starts_with("./")) value.remove_prefix(2);
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos) return;
    const std::string_view folderPart = value.substr(0, slash);
    const std::string_view imageName = value.substr(slash + 1);
    if (LeavesDocumentFolder(value, imageName)) return;
    if (!context.pictures.Copies()) return;
    const std::string_view fileName = context.pictures.fileName;
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    const std::string writtenStem = context.pictures.copier->CopyBatchPicture(
        BatchPicture{folderPart, imageName, stem, context.charset});
    // No folder to name: the reference would become "/image.gif", an address at the root of the
    // site.
    if (writtenStem.empty()) return;
    std::string rewritten = "src=\"";
    rewritten.append(writtenStem).append("/").append(imageName).append("\"");
    token.swap(rewritten);
}

}  // namespace sapwick
