// The line model: the only way documents and the settings file are read and written as text.
// A line ends at CR (an LF right after it belongs to the break; a lone LF is an ordinary byte);
// a NUL at the start of a line ends the text, one inside a line ends that line; every line is
// written back followed by CR LF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sapwick {

// The text the line model makes of bytes.
std::string ApplyLineModel(std::string_view bytes);

// The file's bytes as they are; nullopt when it cannot be read (error, when given, says why, and
// errorNumber gets the errno, 0 for a folder).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::string* error = nullptr, int* errorNumber = nullptr);

// The file through the line model; nullopt when it cannot be read (error, when given, says why).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

// The file through the line model; empty text when it cannot be read.
std::string LoadTextFile(const std::filesystem::path& path);

// Writes text through the line model. An existing file is replaced only by a complete copy: the
// bytes go to a temporary file in the same folder, which is then renamed over it. A new file is
// written in place and removed again if the write fails. On failure the old file is untouched,
// error (when given) says why, and the result is false.
bool SaveTextFile(const std::filesystem::path& path, std::string_view text,
                  std::string* error = nullptr);

// Writes bytes as they are, with the same safety.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace sapwick
