#include "text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <sys/stat.h>

namespace sapwick {

std::string ApplyLineModel(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + 2);
    std::size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        std::size_t lineEnd = bytes.find('\r', lineStart);
        const bool hasBreak = lineEnd != std::string_view::npos;
        if (!hasBreak) lineEnd = bytes.size();
        const std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
        const std::size_t nul = line.find('\0');
        if (nul == 0) break;  // a NUL opening a line ends the text
        text.append(line.substr(0, nul)).append("\r\n");
        if (!hasBreak) break;
        lineStart = lineEnd + 1;
        if (lineStart < bytes.size() && bytes[lineStart] == '\n') ++lineStart;
    }
    return text;
}

namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error,
                                         int* errorNumber) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errorNumber) *errorNumber = errno;
        Fail(error, std::strerror(errno));
        return std::nullopt;
    }
    // What the open file is and how large, asked of the file itself (one call, no second look
    // up of the name).
    struct stat status {};
    const bool known = fstat(fileno(file), &status) == 0;
    if (known && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        if (errorNumber) *errorNumber = 0;
        Fail(error, "it is a folder");
        return std::nullopt;
    }
    std::string bytes;
    if (known && status.st_size > 0) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        if (errorNumber) *errorNumber = readErrno;
        Fail(error, std::strerror(readErrno));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return ApplyLineModel(*bytes);
}

std::string LoadTextFile(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadTextFile(path);
    return text ? std::move(*text) : std::string();
}

bool SaveTextFile(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteFileAtomically(path, ApplyLineModel(text), error);
}

namespace {

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    // One generator per thread, seeded once: a batch writes thousands of files, and each
    // thread's names must not follow another's. The file is created exclusively anyway.
    thread_local std::mt19937_64 random(std::random_device{}());
    std::filesystem::path temporary = path;
    temporary += ".sapwick-" + std::to_string(random() % 1000000000ULL) + ".tmp";
    return temporary;
}

}  // namespace

namespace {

// Writes bytes to a file opened for writing and closes it; on failure, failure gets the errno.
bool WriteAndClose(std::FILE* file, std::string_view bytes, int& failure) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    failure = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) failure = errno;
    return written && closed;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    std::error_code code;
    int failure = 0;
    // A file that is not there yet is written where it is to stand: nothing is lost if that
    // fails, and what was written is removed again. Batches write thousands of new files, and
    // this saves each of them a temporary name and a rename.
    if (std::FILE* file = std::fopen(path.c_str(), "wbx")) {
        if (WriteAndClose(file, bytes, failure)) return true;
        std::filesystem::remove(path, code);
        return Fail(error, std::strerror(failure));
    }
    if (errno != EEXIST) return Fail(error, std::strerror(errno));
    if (std::filesystem::is_directory(path, code)) return Fail(error, "it is a folder");
    // An existing file is replaced only by a complete copy: a temporary file beside it, renamed
    // over it.
    const std::filesystem::path temporary = TemporaryPathBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) return Fail(error, std::strerror(errno));
    if (!WriteAndClose(file, bytes, failure)) {
        std::filesystem::remove(temporary, code);
        return Fail(error, std::strerror(failure));
    }
    // Keep the permissions of the file being replaced.
    const auto status = std::filesystem::status(path, code);
    if (!code && std::filesystem::exists(status)) {
        std::filesystem::permissions(temporary, status.permissions(), code);
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        const std::string reason = code.message();
        std::filesystem::remove(temporary, code);
        return Fail(error, reason);
    }
    return true;
}

}  // namespace sapwick
