// Documents and the settings file as text: read only from regular files (or a stream such as
// standard input), within the memory a document may take, decoded from UTF-16 when the file
// begins with its byte order mark, and through the line model; written whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/file_error.h"
#include "sapwick/files/line_model.h"
#include "sapwick/files/memory_budget.h"
#include "sapwick/files/memory_limit.h"
#include "sapwick/files/safe_write.h"

namespace sapwick {

// What the text of a document is like. Reading finds it out before the text is held, so that a
// file that would be refused costs no memory.
struct TextFacts {
    std::uint64_t size = 0;       // bytes of the text as read
    std::uint64_t fileBytes = 0;  // bytes of the file (or stream) the text was read from
    std::string tail;  // its last 64 bytes (all of it when shorter): enough for the HTML test
    std::uint64_t nulLine =
        0;  // the line that began with a NUL byte and so ended the text; 0: none
    std::uint64_t lostTextLine = 0;  // the line whose NUL byte would cut text off (LineModel)
    std::uint64_t bytesKept = 0;     // ReadOptions::keepBytes: bytes of TextRead::bytes
    bool fromUtf16 = false;          // the file began with a UTF-16 byte order mark and was decoded
};

struct TextRead {
    // Why it was not read: NotRegularFile (never opened), TooLarge (more than the memory a
    // document may take), NotUtf16, NulByte (text after a NUL byte would be lost), NotHtml
    // (asked for with onlyHtml: no "</html" at the end of the text, or a NUL byte ended the text
    // before it), or the system's errno (EINTR when stopped). The error of a stream has no path.
    std::optional<FileError> error;
    TextFacts facts;                   // of the text as read, or as far as it was looked at
    std::string text;                  // the text as read; empty when it was not read
    std::string bytes;                 // ReadOptions::keepBytes: the bytes as decoded
    bool stopped = false;              // a stream given up as ReadOptions::stopRequested said
    MemoryBudget::Reservation memory;  // with ReadOptions::budget: the document's share of it

    bool Read() const { return !error.has_value(); }
};

struct ReadOptions {
    // The largest text accepted, in bytes; unset: DocumentSizeLimit(), which reads the memory
    // limits of the system (a run that knows its limit already sets it).
    std::optional<std::uint64_t> sizeLimit;
    bool onlyHtml = false;  // refuse a text without "</html" at its end before it is held
    // The memory shared with other documents read at once: the text's shares are reserved in
    // it before the text is held (waiting while others hold it), and a text too large for all
    // of it is refused.
    MemoryBudget* budget = nullptr;
    // How many copies of the text its optimizing takes: kDocumentShares, one more where the
    // text as read is kept beside its result to be compared with it.
    std::uint64_t shares = kDocumentShares;
    // The bytes as decoded, before the line model, are kept in TextRead::bytes too (to compare a
    // result with what the file holds); the budget reserves them beside the shares.
    bool keepBytes = false;
    // Asked while a stream waits for its bytes: true gives the read up within a tenth of a
    // second (a stop signal does not end a read that blocks).
    std::function<bool()> stopRequested;
};

// Reads a document file. A file whose end looks like HTML (or any file, when onlyHtml is not
// asked) is read once, into a string of its size: its text takes no more bytes than the file
// unless it has lone CRs or is UTF-16 that grows as UTF-8, and such a file, like every other, is
// read twice: once to measure its text (constant memory), which answers the size limit and the
// HTML test, then into a string of exactly that size. Memory never holds more than the one text.
TextRead ReadTextDocument(const std::filesystem::path& path, const ReadOptions& options = {});

// The same for a document already opened by OpenRegularFile (a lock's), which path names in
// errors: it is read from that descriptor, not opened again.
TextRead ReadTextDocument(const OpenedFile& opened, const std::filesystem::path& path,
                          const ReadOptions& options = {});

// Reads a document from an open stream (standard input) to its end, in one go as it comes; the
// size limit is checked as the text grows. With a budget all of it is reserved first, as the
// size is not known before the end, and what the text does not need is given back then. The
// descriptor stays open.
TextRead ReadTextStream(int fd, const ReadOptions& options = {});

// Reads a document whose bytes are in memory (handed over by a caller), as a file is read.
TextRead ReadTextBytes(std::string_view bytes, const ReadOptions& options = {});

// Gives the memory of a document text that is done with back to the thread, which reads its next
// document into it (when it is not larger than kSpareTextBytes): a batch reads every document into
// memory it used already, instead of pages the allocator may have handed back to the system.
inline constexpr std::size_t kSpareTextBytes = std::size_t{8} << 20;
void GiveBackText(std::string&& text);

// A document of bytes more than the memory it may take.
FileError DocumentTooLarge(std::filesystem::path path, std::uint64_t bytes);

// A regular file's bytes as they are, within the size limit.
struct BytesRead {
    std::optional<FileError> error;  // why they were not read
    std::string bytes;
};
BytesRead ReadFileBytes(const std::filesystem::path& path);

// Writes text through the line model, as WriteFileAtomically writes bytes (safe_write.h): the old
// file stays as it was unless the whole new one is in place.
std::optional<FileError> SaveTextFile(const std::filesystem::path& path, std::string_view text);

// Writes text through the line model into a writer already open, to be committed later; the
// bytes handed to the writer.
std::uint64_t WriteText(FileWriter& writer, std::string_view text);

// The same, then committed.
std::optional<FileError> CommitTextFile(FileWriter& writer, std::string_view text);

}  // namespace sapwick
