#include "text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        Fail(error, "it is a folder");
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Fail(error, std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (!code) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) return Fail(error, "it is a folder");
    const std::filesystem::path temporary = TemporaryPathBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) return Fail(error, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, code);
        return Fail(error, std::strerror(written ? errno : writeErrno));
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
