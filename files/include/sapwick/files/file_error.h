// What went wrong with a file, as values: every result of the file layer that can fail carries
// one, and FileErrorText alone words it for a person.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace sapwick {

struct FileError {
    enum class Kind : std::uint8_t {
        System,             // the system refused: errorNumber is the errno
        NotRegularFile,     // a folder, device, FIFO, socket or link where a file is needed
        NoFifoReader,       // a FIFO that no program reads from
        SocketNameTooLong,  // a socket whose name is too long to connect to
        Replaced,           // another file took its name while it was opened
        OutsideFolder,      // a picture that lies outside its document's folder
        FoldersDown,        // a picture more than one folder below its document's folder
        TooLarge,           // more bytes than a document may have: size
        NotUtf16,           // a UTF-16 byte order mark before bytes that are no UTF-16 text
        NotHtml,            // no "</html" at the end of the text
        NulByte,            // a NUL byte would cut off the text after it: nulLine says where
    };

    std::filesystem::path path;  // the file as the caller named it; empty for a descriptor
    Kind kind = Kind::System;
    int errorNumber = 0;        // System: the errno
    mode_t fileType = 0;        // NotRegularFile: the type bits of its mode (S_IFDIR...)
    std::uint64_t size = 0;     // TooLarge: its bytes, or the limit it passed (moreThan)
    bool moreThan = false;      // TooLarge: a stream, whose size is known only to pass size
    std::uint64_t byte = 0;     // NotUtf16: the first byte, counted from 1, that is no text
    std::uint64_t nulLine = 0;  // NotHtml: the line whose NUL byte ended the text; 0 for none;
                                // NulByte: the line of that NUL byte

    static FileError System(std::filesystem::path path, int errorNumber) {
        FileError error;
        error.path = std::move(path);
        error.errorNumber = errorNumber;
        return error;
    }
    static FileError Of(std::filesystem::path path, Kind kind) {
        FileError error;
        error.path = std::move(path);
        error.kind = kind;
        return error;
    }
    // NotRegularFile for a file of mode.
    static FileError OfType(std::filesystem::path path, mode_t mode) {
        FileError error = Of(std::move(path), Kind::NotRegularFile);
        error.fileType = mode & S_IFMT;
        return error;
    }
};

// Why the file failed, as a message says it after the file's name: "No such file or directory",
// "it is a folder", "too large to optimize: 120 bytes"...
std::string FileErrorText(const FileError& error);

}  // namespace sapwick
