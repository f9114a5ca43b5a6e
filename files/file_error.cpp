/*
 * Turns a FileError into the words shown to a person. The kind picks the sentence, and only the
 * fields that belong to that kind are read; a file of the wrong type is worded from its mode bits.
 * The path is left out, so the caller has to put the name in front.
 */
#include "sapwick/files/file_error.h"

#include <sys/stat.h>

#include <cstring>

namespace sapwick {

namespace {

std::string FileKindText(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISCHR(mode)) return "it is a character device";
    if (S_ISBLK(mode)) return "it is a block device";
    if (S_ISSOCK(mode)) return "it is a socket";
    // Seen only when the link itself was looked at, as OpenRegularFile does with followLinks
    // false; otherwise the mode is that of the link's target.
    if (S_ISLNK(mode)) return "it is a symbolic link";
    return "it is not a regular file";
}

}  // namespace

std::string FileErrorText(const FileError& error) {
    // There is no default case, so a compiler that checks enum switches can point out a new Kind
    // without a text.
    switch (error.kind) {
        case FileError::Kind::System:
            return std::strerror(error.errorNumber);
        case FileError::Kind::NotRegularFile:
            return FileKindText(error.fileType);
        case FileError::Kind::NoFifoReader:
            return "no program reads from this FIFO";
        case FileError::Kind::SocketNameTooLong:
            return "the socket's name is too long to connect to";
        case FileError::Kind::Replaced:
            return "it was replaced while it was opened";
        case FileError::Kind::OutsideFolder:
            return "it lies outside the document's folder";
        case FileError::Kind::FoldersDown:
            return "only pictures beside the document or in a folder beside it are copied";
        case FileError::Kind::TooLarge:
            // A size of 120 gives "too large to optimize: 120 bytes", or "more than 120 bytes"
            // with moreThan set.
            return std::string("too large to optimize: ") + (error.moreThan ? "more than " : "") +
                   std::to_string(error.size) + " bytes";
        case FileError::Kind::NotUtf16:
            return "it begins with a UTF-16 byte order mark, but byte " +
                   std::to_string(error.byte) + " and on are no UTF-16 text";
        case FileError::Kind::NotHtml:
            // Lines count from 1, so 0 is free to mean that no NUL byte ended the text.
            if (error.nulLine != 0) {
                return "the text ends at a NUL byte in line " + std::to_string(error.nulLine) +
                       ", before </html>";
            }
            return "not an HTML file (no </html> at its end)";
        case FileError::Kind::NulByte:
            return "line " + std::to_string(error.nulLine) +
                   " holds a NUL byte; the text after it would be lost";
    }
    return "unknown failure";
}

}  // namespace sapwick
