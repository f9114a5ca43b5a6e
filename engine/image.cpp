#include "image.h"

#include "scanner.h"
#include "text.h"

namespace sapwick {

void RewriteImage(const EngineContext& context, std::string_view tag, std::string& out) {
    std::string& token = context.scratch.token;
    ++context.scratch.picturesRewritten;
    // A value in quotes runs to its closing quote: a blank inside it cut the reference short.
    token.assign(TagAttributeValueToken(tag, "src"));
    if (token.empty()) return;
    UnescapeBlanks(token);
    // A blank that "%20" put into a value without quotes would end it: it gets them.
    if (token.find(' ') != std::string::npos && token[4] != '"' && token[4] != '\'')
        token.insert(4, "\"").append("\"");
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

// A reference that names the same place from every folder: an address ("http:", a drive) or a
// path from the root.
bool IsAbsolute(std::string_view value) {
    return value.find(':') != std::string_view::npos || value.front() == '/' ||
           value.front() == '\\';
}

bool LeavesDocumentFolder(std::string_view value, std::string_view imageName) {
    return IsAbsolute(value) || value.find("..") != std::string_view::npos ||
           imageName.find_first_of("/\\") != std::string_view::npos;
}

// The value of a src token, without its quotes, and the quote it had ('\0' for none).
struct SourceValue {
    std::string_view value;
    char quote = '\0';
};

SourceValue ValueOf(std::string_view token) {
    const std::string_view value = token.substr(token.find('=') + 1);
    if (!value.starts_with('"') && !value.starts_with('\'')) return {value, '\0'};
    const std::size_t close = value.find(value[0], 1);
    if (close == std::string_view::npos) return {};  // a quote that nothing closes
    return {value.substr(1, close - 1), value[0]};
}

}  // namespace

bool StepsOutOfFolder(std::string_view source) {
    if (source.empty() || IsAbsolute(source)) return false;
    for (std::size_t at = source.find(".."); at != std::string_view::npos;
         at = source.find("..", at + 1)) {
        const bool stepStart = at == 0 || source[at - 1] == '/' || source[at - 1] == '\\';
        const bool stepEnd =
            at + 2 == source.size() || source[at + 2] == '/' || source[at + 2] == '\\';
        if (stepStart && stepEnd) return true;
    }
    return false;
}

bool LiesFoldersDown(std::string_view source) {
    if (source.empty() || IsAbsolute(source) || StepsOutOfFolder(source)) return false;
    const std::size_t slash = source.find('/');
    return slash != std::string_view::npos && source.find('/', slash + 1) != std::string_view::npos;
}

void CopyBatchImage(const EngineContext& context, std::string& token) {
    if (!context.pictures.Copies()) return;
    const SourceValue source = ValueOf(token);
    std::string_view value = source.value;
    // Word 2000 writes "./report_files/image001.gif" for the folder beside the page.
    if (value.starts_with("./")) value.remove_prefix(2);
    // A picture in the document's own folder has no folder part ("b.jpg").
    const std::size_t slash = value.find('/');
    const std::string_view folderPart =
        slash == std::string_view::npos ? std::string_view() : value.substr(0, slash);
    const std::string_view imageName =
        slash == std::string_view::npos ? value : value.substr(slash + 1);
    if (imageName.empty()) return;
    const std::string_view fileName = context.pictures.fileName;
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    const BatchPicture picture{folderPart, imageName, stem, context.charset};
    if (LeavesDocumentFolder(value, imageName)) {
        if (StepsOutOfFolder(value) || LiesFoldersDown(value))
            context.pictures.copier->LeaveBatchPicture(picture);
        return;
    }
    const std::string writtenStem = context.pictures.copier->CopyBatchPicture(picture);
    // No folder to name: the reference would become "/image.gif", an address at the root of the
    // site.
    if (writtenStem.empty()) return;
    // The reference keeps its quote; one written without gets double quotes, as the stem may
    // hold a blank.
    const char quote = source.quote == '\'' ? '\'' : '"';
    std::string rewritten = "src=";
    rewritten.append(1, quote).append(writtenStem).append("/").append(imageName).append(1, quote);
    token.swap(rewritten);
}

}  // namespace sapwick
