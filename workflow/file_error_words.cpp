/*
 * Words file errors for notices by choosing a text for the error's kind and adding its numbers
 * where it has them. A list is worded error by error, each path paired with its reason. A file of
 * the wrong type is worded further by its mode bits.
 */
#include "file_error_words.h"

#include <sys/stat.h>

#include <cstring>

namespace sapwick {

namespace {

// The result refers into s, so s must outlive its use; ReasonText copies it. A type no test
// matches gets the general wording.
const std::string& FileKindText(const UiStrings& s, mode_t mode) {
    if (S_ISDIR(mode)) return s.ReasonFolder;
    if (S_ISFIFO(mode)) return s.ReasonFifo;
    if (S_ISCHR(mode)) return s.ReasonCharacterDevice;
    if (S_ISBLK(mode)) return s.ReasonBlockDevice;
    if (S_ISSOCK(mode)) return s.ReasonSocket;
    if (S_ISLNK(mode)) return s.ReasonSymbolicLink;
    return s.ReasonNotRegularFile;
}

}  // namespace

std::string ReasonText(const UiStrings& s, const FileError& error) {
    switch (error.kind) {
        case FileError::Kind::System:
            // The C library may reuse this buffer on a later call; returning a std::string copies
            // the text at once.
            return std::strerror(error.errorNumber);
        case FileError::Kind::NotRegularFile:
            return FileKindText(s, error.fileType);
        case FileError::Kind::NoFifoReader:
            return s.ReasonNoFifoReader;
        case FileError::Kind::SocketNameTooLong:
            return s.ReasonSocketNameTooLong;
        case FileError::Kind::Replaced:
            return s.ReasonReplaced;
        case FileError::Kind::OutsideFolder:
            return s.ReasonOutsideFolder;
        case FileError::Kind::FoldersDown:
            return s.ReasonFoldersDown;
        case FileError::Kind::TooLarge:
            // With moreThan set and size 100, the reason is followed by a colon, the "more than"
            // word, 100 and the unit.
            return s.ReasonTooLarge + ": " + (error.moreThan ? s.WordMoreThan + " " : "") +
                   std::to_string(error.size) + " " + s.UnitBytes;
        case FileError::Kind::NotUtf16:
            return s.ReasonNotUtf16 + " " + std::to_string(error.byte) + " " + s.ReasonNotUtf16End;
        case FileError::Kind::NotHtml:
            if (error.nulLine != 0) {
                return s.ReasonNulLine + " " + std::to_string(error.nulLine) + s.ReasonNulLineEnd;
            }
            return s.ReasonNotHtml;
        case FileError::Kind::NulByte:
            return s.ReasonNulByteLine + " " + std::to_string(error.nulLine) + " " +
                   s.ReasonNulByte;
    }
    // Reached by a kind without a case above.
    return FileErrorText(error);
}

FileProblem ProblemIn(const UiStrings& s, const FileError& error) {
    return {error.path.string(), ReasonText(s, error)};
}

std::vector<FileProblem> ProblemsIn(const UiStrings& s, const std::vector<FileError>& errors) {
    std::vector<FileProblem> problems;
    // One problem for each error, in the same order, repeats included.
    problems.reserve(errors.size());
    for (const FileError& error : errors)
        problems.push_back(ProblemIn(s, error));
    return problems;
}

}  // namespace sapwick
