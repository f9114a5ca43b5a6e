// Writing a file so that its name never shows a part of it. A regular file, or one that is not
// there yet, is written to a temporary file in the folder it is to stand in (one without a name
// where the file system allows it), synced, and only then given its name, so that a crash or a
// kill leaves either the old file or the whole new one; a symbolic link is followed, so that the
// file it names is replaced and the link stays a link. A character device, FIFO or socket is
// written into directly: there is nothing to replace.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/file_error.h"
#include "sapwick/files/write_batch.h"

namespace sapwick {

// The prefix of every temporary file that has a name: hidden, and named after the program, so
// that one left behind by a killed run is known for what it is.
inline constexpr char kTemporaryPrefix[] = ".sapwick-";

class TemporaryFile;

class FileWriter {
  public:
    FileWriter();
    ~FileWriter();  // a writer that was not committed removes its temporary file
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Gets target ready to be written; the error when it cannot be. With a group, Commit hands
    // the complete file to it as a page (WriteGroup::Order::Last), whose batch gives it its name,
    // instead of naming it at once; a file written directly is not handed over.
    std::optional<FileError> Open(const std::filesystem::path& target, WriteGroup* group = nullptr);
    // Gets the file name of the open folder ready to be written, as a new file there or in place
    // of a regular file or a symbolic link of that name: the link itself is replaced, never
    // followed, so that no link waiting there redirects the write. Anything else of that name
    // is refused for its kind. target names the file in errors; folder is shared with the writer.
    // With a group, the file is handed to it as a picture (WriteGroup::Order::First). madeFolder:
    // the run made the folder for such files, so that no name in it is looked at.
    std::optional<FileError> OpenIn(std::shared_ptr<const FileDescriptor> folder,
                                    const std::string& name, const std::filesystem::path& target,
                                    WriteGroup* group = nullptr, bool madeFolder = false);
    // Writes bytes after those written before. A failure is kept and reported by Commit.
    void Write(std::string_view bytes);
    // Writes the rest of the open file source, in chunks; a hole of a sparse file stays a hole.
    // A failure to read it names sourcePath.
    void CopyFrom(int source, const std::filesystem::path& sourcePath);
    // Makes the written bytes the file's content: synced, renamed over the target, the folder
    // synced. The error of the first step that failed (of the target, or of the source of
    // CopyFrom); the temporary is then gone and the target as it was. Deferred: the error of a
    // step before the hand-over; the group tells the rest.
    std::optional<FileError> Commit();
    // True once a step has failed: Commit will fail and say why.
    bool Failed() const { return failure_ != 0; }
    // True once Open found a character device, FIFO or socket: the bytes go straight into it,
    // and there is no file beside it that they make.
    bool WritesDirectly() const { return file_.IsOpen(); }
    // True once Commit gave the file a name that no file had before.
    bool MadeNewName() const { return madeNew_; }

  private:
    void Reset(const std::filesystem::path& target);
    std::optional<FileError> OpenFound(const std::filesystem::path& target);
    std::optional<FileError> OpenDirectly(const std::filesystem::path& target, mode_t kind);
    // The temporary in folder_ that is to take name; replaced: the status of the file of that
    // name whose permissions it takes, nullptr for a new file.
    std::optional<FileError> OpenTemporary(const std::string& name, const struct stat* replaced);
    int Folder() const;
    int Output() const;
    // True when the run knows folder_ held no file named name: nothing there to look at.
    bool KnownNew(WriteGroup* group, const std::string& name) const;
    void Defer(WriteGroup& group, WriteGroup::Order order);
    std::optional<FileError> HandOver();
    void CopyRange(int source, off_t from, off_t to);
    void Discard();

    FileDescriptor file_;  // a device, FIFO or socket written into directly
    std::shared_ptr<const FileDescriptor> folder_;  // the folder the temporary is named in
    std::unique_ptr<TemporaryFile> temporary_;
    std::string name_;             // the name the temporary takes in folder_
    bool replacing_ = false;       // a file had that name when it was opened
    bool madeNew_ = false;         // Commit made the name new
    WriteGroup* group_ = nullptr;  // Defer: the group Commit hands the file to
    WriteGroup::Order order_ = WriteGroup::Order::Last;
    std::filesystem::path target_;  // the target as the caller named it
    std::filesystem::path source_;  // the source of CopyFrom
    bool pipe_ = false;             // a FIFO or socket: a reader may go away
    int failure_ = 0;               // the errno of the first step that failed
    bool sourceFailed_ = false;     // the failure was reading the source of CopyFrom
};

// Writes bytes as the whole content of path, as FileWriter does. On failure the old file is
// untouched and the error says why.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::string_view bytes);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which names the file in
// the program's message, instead of ending the program by SIGXFSZ. Called once at start-up.
void IgnoreFileSizeSignal();

}  // namespace sapwick
