/*
 * Takes a document from raw bytes to optimized bytes and a list of its pictures. The decoded text
 * is one buffer that the optimizer rewrites in place, so the checks, the Word test and the charset
 * are settled before it runs. A document stopped on the way returns early with a status and a
 * reason, its text left empty.
 */
#include "sapwick/pipeline/memory_document.h"

#include <filesystem>

#include "batch_picture_copier.h"
#include "picture_references.h"
#include "sapwick/files/file_error.h"
#include "sapwick/files/html_end.h"
#include "sapwick/files/line_model.h"
#include "sapwick/files/text_decoder.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/pipeline/document_checks.h"
#include "sapwick/pipeline/save_with_images.h"

namespace sapwick {

namespace {

// Read and checked as a file is read for `sapwick-cli FILE`; false when it goes no further.
bool Checked(const DecodedText& read, const MemoryOptions& options, MemoryOutcome& outcome) {
    // The first test that fails decides the status, so text that did not decode is never searched
    // for HTML, and an own result must still look like HTML.
    if (!read.decoded) {
        outcome.status = MemoryStatus::NotDecodable;
        FileError error = FileError::Of({}, FileError::Kind::NotUtf16);
        error.byte = read.failedByte;
        outcome.reason = FileErrorText(error);
    } else if (read.lostTextLine != 0) {
        outcome.status = MemoryStatus::NulByte;
        FileError error = FileError::Of({}, FileError::Kind::NulByte);
        error.nulLine = read.lostTextLine;
        outcome.reason = FileErrorText(error);
    } else if (!LooksLikeHtml(read.text)) {
        outcome.status = MemoryStatus::NotHtml;
        FileError error = FileError::Of({}, FileError::Kind::NotHtml);
        // Passed on so that the message can tell a text ended early by a NUL byte from one that
        // simply lacks its end.
        error.nulLine = read.nulLine;
        outcome.reason = FileErrorText(error);
    } else if (options.skipOwnResults && LooksLikeOwnResult(read.text)) {
        outcome.status = MemoryStatus::AlreadyOptimized;
        outcome.reason = "already optimized, left as it is";
    } else {
        return true;
    }
    return false;
}

}  // namespace

MemoryOutcome OptimizeFromMemory(std::string_view bytes, const MemoryOptions& options) {
    MemoryOutcome outcome;
    DecodedText read = DecodeText(bytes);
    std::string& text = read.text;
    outcome.figures.bytesBefore = static_cast<std::int64_t>(text.size());
    // Equal sizes until the optimizer succeeds: a refused document of 5000 bytes reports 5000
    // before and after, not a shrink to 0.
    outcome.figures.bytesAfter = outcome.figures.bytesBefore;
    if (!Checked(read, options, outcome)) return outcome;
    outcome.notWord = !LooksLikeWordDocument(text);
    outcome.charset = DocumentCharset(text);

    // A name makes it an OtherFolder batch document; its copier only notes the pictures.
    const bool batch = !options.name.empty();
    PictureProblems problems;
    const std::string folderName = batch ? PictureFolderName(options.name) : std::string();
    FolderPictureCopier copier("", "", folderName, problems);
    OptimizeOptions engineOptions;
    engineOptions.level = options.level;
    engineOptions.progress = options.progress;
    if (batch) engineOptions.pictures = PictureStorage::BatchCopy(copier, options.name);
    const OptimizeResult result = OptimizeDocument(text, engineOptions);
    if (result.status == OptimizeStatus::NoBody) {
        outcome.status = MemoryStatus::NoBody;
        outcome.reason = "no <body> tag: nothing to optimize";
        return outcome;
    }
    outcome.figures.bytesAfter = static_cast<std::int64_t>(text.size());
    outcome.figures.tagsBefore = result.tagsBefore;
    outcome.figures.tagsAfter = result.tagsAfter;
    if (batch) {
        // Only the file name is kept under the new folder: for penza.v1.htm, "pics/image002.gif"
        // is listed with the target "penza.v1/image002.gif".
        for (const std::filesystem::path& source : copier.Noted()) {
            outcome.pictures.push_back(
                {source.generic_string(),
                 (std::filesystem::path(folderName) / source.filename()).generic_string()});
        }
    } else {
        // Only the list is used here; the rewritten copy, with its empty folder name, is dropped
        // and text keeps its references. References that lead outside the document's folder are
        // not listed.
        for (const PictureReference& picture :
             PointReferencesAt(text, "", outcome.charset).pictures) {
            const std::string source = (picture.folderPart / picture.imageName).generic_string();
            outcome.pictures.push_back({source, source});
        }
    }
    // Comes after bytesAfter is taken, so that figure counts the optimizer's text and may differ
    // from the size of these bytes.
    outcome.text = ApplyLineModel(text);
    return outcome;
}

}  // namespace sapwick
