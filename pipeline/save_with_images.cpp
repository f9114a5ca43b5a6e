#include "sapwick/pipeline/save_with_images.h"

#include <set>

#include "picture_references.h"
#include "sapwick/files/picture_copy.h"
#include "sapwick/files/safe_write.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/code_page.h"

namespace sapwick {

std::string PictureFolderName(const std::filesystem::path& savedPath) {
    std::string name = savedPath.filename().string();
    if (name.empty()) return name;
    // A "." that starts the name (.hidden.htm) begins no extension.
    const std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? std::string() : name.substr(0, dot);
    // Without a stem, or with one of dots alone (the folder itself, its parent), the picture
    // folder would be a path of the file itself: it gets NAME_files, as Word names its own.
    if (stem.find_first_not_of('.') == std::string::npos) return name + "_files";
    return stem;
}

SaveResult SaveDocumentWithPictures(std::string_view text, const std::filesystem::path& path,
                                    const std::filesystem::path& sourceFolder,
                                    const BeforeWrite& beforeWrite) {
    SaveResult result;
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(path)) {
        result.problems.push_back(std::move(*error));
        return result;
    }
    const std::filesystem::path saveFolder = path.parent_path();
    // A document written into a device, FIFO or socket is written as it is, as standard output
    // is: no folder beside it is its.
    const std::string stem = writer.WritesDirectly() ? std::string() : PictureFolderName(path);
    const std::string charset = DocumentCharset(text);
    PointedReferences pointed =
        stem.empty() ? PointedReferences{std::string(text), {}, false, {}}
                     : PointReferencesAt(text, NativeToDocument(stem, charset), charset);

    if (beforeWrite && !beforeWrite(pointed.text)) return result;
    // The pictures first, the page last: a page under its name has all its pictures, whenever the
    // program is stopped. The page is written aside before them, so that a page that cannot be
    // written costs no copies.
    const std::uint64_t written = WriteText(writer, pointed.text);
    MadePictures made;
    PictureProblems pictures;
    if (pointed.anyReference && !writer.Failed()) {
        PictureTargetFolder pictureFolder;
        if (std::optional<FileError> error = pictureFolder.Open(saveFolder / stem)) {
            pictures.NoteNotWritten(*error);
        } else {
            if (pictureFolder.Made()) made.NoteFolder(pictureFolder.Path());
            const PictureSourceFolder from(sourceFolder);
            // A picture the document shows many times is copied once.
            std::set<std::filesystem::path> copied;
            for (const PictureReference& picture : pointed.pictures) {
                const std::filesystem::path relative = picture.folderPart / picture.imageName;
                if (!copied.insert(relative).second) continue;
                const PictureCopyResult copy =
                    CopyPicture(from, relative, pictureFolder, picture.imageName);
                pictures.Note(copy);
                made.Note(copy, pictureFolder.Path() / picture.imageName);
            }
        }
    }
    if (std::optional<FileError> error = writer.Commit()) {
        made.TakeBack();
        result.problems.push_back(std::move(*error));
        return result;
    }
    result.documentWritten = true;
    result.bytesWritten = written;
    result.problems = std::move(pictures.notWritten);
    result.skippedPictures = std::move(pictures.skipped);
    result.picturesCopied = pictures.copied;
    // Pictures whose references were not carried: the saved file no longer shows them.
    for (const LeftPicture& left : pointed.left)
        result.skippedPictures.push_back(FileError::Of(sourceFolder / left.source, left.why));
    return result;
}

}  // namespace sapwick
