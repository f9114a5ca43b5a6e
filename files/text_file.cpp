#include "sapwick/files/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/html_end.h"
#include "sapwick/files/text_decoder.h"

namespace sapwick {

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kTailBytes = 64;

// The chunk a read works in and the text a measuring pass makes, kept by each thread from one
// document to the next: taken fresh for every document, their pages are new to the process each
// time where the allocator gives freed memory straight back to the system (as Dask's workers ask
// it to), and every 4 KB of them costs a page fault again.
char* ThreadChunk() {
    thread_local const std::unique_ptr<char[]> chunk =
        std::make_unique_for_overwrite<char[]>(kChunk);
    return chunk.get();
}

struct Scratch {
    std::string text;   // what a measuring pass makes of a chunk
    std::string bytes;  // the bytes it decodes from it
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The text given back last on this thread (GiveBackText), empty.
std::string& SpareText() {
    thread_local std::string spare;
    return spare;
}

void KeepTail(std::string& tail, std::string_view added) {
    tail.append(added.substr(added.size() - std::min(added.size(), kTailBytes)));
    if (tail.size() > kTailBytes) tail.erase(0, tail.size() - kTailBytes);
}

enum class PassEnd { Done, ReadFailed, NotDecodable, TooLarge, Stopped };

// What made a pass end early: the errno of a failed read, the byte that is no UTF-16 text.
struct PassFailure {
    int errorNumber = 0;
    std::uint64_t failedByte = 0;
};

// One pass over the bytes of fd through a fresh decoder: a regular file from its start (by
// offset, so that a second pass reads the same bytes), a stream as it comes. With text, the text
// is appended to it (and with keepBytes the bytes as decoded to read.bytes); without, it is only
// measured. Stops once text would be lost by a NUL byte, or once it is larger than limit; a
// stream also once options.stopRequested says so. With onlyShrinking, it stops too once the text
// is longer than the bytes it came from (and the line break the line model ends it with): its
// string would have to grow.
PassEnd ReadPass(int fd, bool regular, std::string* text, std::uint64_t limit,
                 const ReadOptions& options, TextRead& read, PassFailure& failure,
                 bool onlyShrinking = false) {
    TextDecoder decoder;
    // Not cleared first: every byte used is read into it.
    char* const buffer = ThreadChunk();
    std::string& scratch = ThreadScratch().text;
    std::string& scratchBytes = ThreadScratch().bytes;
    scratch.clear();
    scratchBytes.clear();
    std::string& out = text ? *text : scratch;
    std::string& bytes = text ? read.bytes : scratchBytes;
    if (options.keepBytes) decoder.KeepBytes(&bytes);
    read.facts = {};
    PassEnd end = PassEnd::Done;
    off_t offset = 0;
    const auto take = [&](std::size_t before, std::size_t bytesBefore) {
        read.facts.size += out.size() - before;
        read.facts.bytesKept += bytes.size() - bytesBefore;
        KeepTail(read.facts.tail, std::string_view(out).substr(before));
        if (!text) {
            scratch.clear();
            scratchBytes.clear();
        }
        return read.facts.size <= limit &&
               (!onlyShrinking || read.facts.size <= static_cast<std::uint64_t>(offset) + 2);
    };
    const bool stoppable = !regular && options.stopRequested;
    while (end == PassEnd::Done && decoder.Lines().LostTextLine() == 0) {
        if (stoppable && !WaitForBytes(fd, options.stopRequested)) {
            end = PassEnd::Stopped;
            break;
        }
        const ssize_t got =
            regular ? ::pread(fd, buffer, kChunk, offset) : ::read(fd, buffer, kChunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure.errorNumber = errno;
            return PassEnd::ReadFailed;
        }
        if (got == 0) break;
        offset += got;
        read.facts.fileBytes += static_cast<std::uint64_t>(got);
        const std::size_t before = out.size();
        const std::size_t bytesBefore = bytes.size();
        if (!decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), out))
            end = PassEnd::NotDecodable;
        if (!take(before, bytesBefore)) end = PassEnd::TooLarge;
    }
    const std::size_t before = out.size();
    if (end == PassEnd::Done && !decoder.Finish(out)) end = PassEnd::NotDecodable;
    if (!take(before, bytes.size()) && end == PassEnd::Done) end = PassEnd::TooLarge;
    read.facts.nulLine = decoder.Lines().NulLine();
    read.facts.lostTextLine = decoder.Lines().LostTextLine();
    read.facts.fromUtf16 = decoder.FromUtf16();
    if (end == PassEnd::NotDecodable) failure.failedByte = decoder.FailedByte();
    return end;
}

void Refuse(TextRead& read, FileError error) {
    read.error = std::move(error);
    read.text.clear();
    read.text.shrink_to_fit();
    std::string().swap(read.bytes);
    read.memory = {};
}

// Fills in the failure of a pass that did not end well; false for such a pass. A stream's size is
// not known when it is refused, only that it passed limit.
bool PassSucceeded(PassEnd end, const PassFailure& failure, TextRead& read, std::uint64_t limit,
                   bool stream) {
    switch (end) {
        case PassEnd::Done:
            return true;
        case PassEnd::ReadFailed:
            Refuse(read, FileError::System({}, failure.errorNumber));
            break;
        case PassEnd::NotDecodable: {
            FileError error = FileError::Of({}, FileError::Kind::NotUtf16);
            error.byte = failure.failedByte;
            Refuse(read, error);
            break;
        }
        case PassEnd::TooLarge: {
            FileError error = DocumentTooLarge({}, stream ? limit : read.facts.size);
            error.moreThan = stream;
            Refuse(read, error);
            break;
        }
        case PassEnd::Stopped:
            Refuse(read, FileError::System({}, EINTR));
            read.stopped = true;
            break;
    }
    return false;
}

// The C-string rule of the line model keeps the text before a NUL byte; a document whose text
// after one would be lost is refused, so that nothing is written of it.
bool LosesNoText(TextRead& read) {
    if (read.facts.lostTextLine == 0) return true;
    FileError error = FileError::Of({}, FileError::Kind::NulByte);
    error.nulLine = read.facts.lostTextLine;
    Refuse(read, error);
    return false;
}

bool PassesHtmlTest(const ReadOptions& options, TextRead& read) {
    if (!options.onlyHtml || LooksLikeHtml(read.facts.tail)) return true;
    FileError error = FileError::Of({}, FileError::Kind::NotHtml);
    error.nulLine = read.facts.nulLine;
    Refuse(read, error);
    return false;
}

// The checks of a text read to its end.
bool PassesChecks(const ReadOptions& options, TextRead& read) {
    return LosesNoText(read) && PassesHtmlTest(options, read);
}

// The memory a text of the measured size takes: its shares, and the bytes kept beside it.
std::uint64_t MemoryNeeded(const ReadOptions& options, const TextFacts& facts) {
    return facts.size * options.shares + (options.keepBytes ? facts.bytesKept : 0);
}

// Reserves the shares of the budget that a text of facts takes, waiting while other documents
// hold them; false for a text too large for all of the budget, which is refused.
bool ReserveMemory(const ReadOptions& options, const TextFacts& facts, TextRead& read) {
    if (!options.budget) return true;
    const std::uint64_t size = facts.size;
    std::optional<MemoryBudget::Reservation> memory;
    if (size <= options.budget->Size() / options.shares) {
        memory = options.budget->Reserve(MemoryNeeded(options, facts));  // nullopt: too much
    }
    if (!memory) {
        Refuse(read, DocumentTooLarge({}, size));
        return false;
    }
    read.memory = std::move(*memory);
    return true;
}

// The largest text the options accept; the system's memory is asked only when they do not say.
std::uint64_t SizeLimit(const ReadOptions& options) {
    return options.sizeLimit ? *options.sizeLimit : DocumentSizeLimit();
}

// True when the last bytes of the file, as they are, hold "</html": its text then most likely
// passes the HTML test too (which is made on the text itself all the same).
bool EndLooksLikeHtml(int fd, std::uint64_t fileBytes) {
    char tail[kTailBytes];
    const std::uint64_t start = fileBytes - std::min<std::uint64_t>(fileBytes, kTailBytes);
    const ssize_t got = ::pread(fd, tail, sizeof tail, static_cast<off_t>(start));
    return got > 0 && LooksLikeHtml(std::string_view(tail, static_cast<std::size_t>(got)));
}

// Reads the text of a regular file of fileBytes in one pass, its memory reserved for as much
// text as the file has bytes (and the line break the line model ends it with): Word's CR LF lines
// keep their length. False, with nothing held, when the text would be larger (lone CRs, UTF-16
// text that takes more bytes as UTF-8) or too large for the budget: the file is then measured
// first.
bool ReadInOnePass(int fd, std::uint64_t fileBytes, const ReadOptions& options, TextRead& read) {
    TextFacts expected;
    expected.size = fileBytes + 2;
    expected.bytesKept = fileBytes;
    // A guess the budget cannot hold is not reserved (nor refused): the measured text may fit.
    if (options.budget && MemoryNeeded(options, expected) > options.budget->Size()) return false;
    if (!ReserveMemory(options, expected, read)) return false;
    read.text = std::move(SpareText());
    read.text.clear();
    read.text.reserve(expected.size);
    if (options.keepBytes) read.bytes.reserve(expected.bytesKept);
    PassFailure failure;
    const PassEnd end = ReadPass(fd, true, &read.text, expected.size, options, read, failure, true);
    if (end == PassEnd::TooLarge) {
        Refuse(read, {});
        read.error.reset();
        return false;
    }
    if (PassSucceeded(end, failure, read, expected.size, false) && PassesChecks(options, read)) {
        read.memory.ShrinkTo(MemoryNeeded(options, read.facts));
    }
    return true;
}

// The error of a document file, which names it.
TextRead Named(TextRead read, const std::filesystem::path& path) {
    if (read.error) read.error->path = path;
    return read;
}

}  // namespace

void GiveBackText(std::string&& text) {
    if (text.capacity() > kSpareTextBytes || text.capacity() <= SpareText().capacity()) return;
    SpareText() = std::move(text);
}

FileError DocumentTooLarge(std::filesystem::path path, std::uint64_t bytes) {
    FileError error = FileError::Of(std::move(path), FileError::Kind::TooLarge);
    error.size = bytes;
    return error;
}

TextRead ReadTextDocument(const std::filesystem::path& path, const ReadOptions& options) {
    const OpenedFile opened = OpenRegularFile(path, true);
    if (opened.error) {
        TextRead read;
        read.error = opened.error;
        return read;
    }
    return ReadTextDocument(opened, path, options);
}

TextRead ReadTextDocument(const OpenedFile& opened, const std::filesystem::path& path,
                          const ReadOptions& options) {
    TextRead read;
    // A file larger than the limit is refused before a byte of it is read; its text, which the
    // line model and UTF-16 decoding may make larger, is measured before it is held.
    const auto fileBytes = static_cast<std::uint64_t>(opened.status.st_size);
    const std::uint64_t limit = SizeLimit(options);
    if (fileBytes > limit) {
        Refuse(read, DocumentTooLarge({}, fileBytes));
        return Named(std::move(read), path);
    }
    const int fd = opened.file.Get();
    PassFailure failure;
    try {
        // A page whose end looks like HTML is read in one pass; others are measured first, so
        // that one that is refused costs no memory.
        if ((!options.onlyHtml || EndLooksLikeHtml(fd, fileBytes)) && fileBytes + 2 <= limit &&
            ReadInOnePass(fd, fileBytes, options, read)) {
            return Named(std::move(read), path);
        }
        // Measured to its end, so that a refusal gives the size of the text.
        PassEnd end = ReadPass(fd, true, nullptr, std::numeric_limits<std::uint64_t>::max(),
                               options, read, failure);
        if (end == PassEnd::Done && read.facts.size > limit) end = PassEnd::TooLarge;
        if (!PassSucceeded(end, failure, read, limit, false) || !PassesChecks(options, read) ||
            !ReserveMemory(options, read.facts, read)) {
            return Named(std::move(read), path);
        }
        read.text = std::move(SpareText());
        read.text.clear();
        read.text.reserve(read.facts.size);
        if (options.keepBytes) read.bytes.reserve(read.facts.bytesKept);
        // The file may have changed since it was measured: what counts is what this pass reads.
        end = ReadPass(fd, true, &read.text, limit, options, read, failure);
        if (PassSucceeded(end, failure, read, limit, false)) PassesChecks(options, read);
    } catch (const std::bad_alloc&) {
        // Memory may run out before the text is measured: the file's size is known all the same.
        Refuse(read, DocumentTooLarge({}, std::max(read.facts.size, fileBytes)));
    }
    return Named(std::move(read), path);
}

TextRead ReadTextStream(int fd, const ReadOptions& options) {
    TextRead read;
    std::uint64_t limit = SizeLimit(options);
    if (options.budget) {
        read.memory = std::move(*options.budget->Reserve(options.budget->Size()));
        // The bytes kept beside the text grow with it: they count as one more share.
        limit = std::min(limit,
                         options.budget->Size() / (options.shares + (options.keepBytes ? 1 : 0)));
    }
    try {
        PassFailure failure;
        const PassEnd end = ReadPass(fd, false, &read.text, limit, options, read, failure);
        if (PassSucceeded(end, failure, read, limit, true)) PassesChecks(options, read);
        if (options.budget) {
            // The text grew as it came: its spare room goes while all of the budget is held,
            // then what its shares do not need.
            read.text.shrink_to_fit();
            read.bytes.shrink_to_fit();
            const std::uint64_t kept = options.keepBytes ? read.bytes.capacity() : 0;
            read.memory.ShrinkTo(read.text.capacity() * options.shares + kept);
        }
    } catch (const std::bad_alloc&) {
        Refuse(read, DocumentTooLarge({}, read.facts.size));
    }
    return read;
}

TextRead ReadTextBytes(std::string_view bytes, const ReadOptions& options) {
    TextRead read;
    const std::uint64_t limit = SizeLimit(options);
    try {
        if (bytes.size() > limit) {
            Refuse(read, DocumentTooLarge({}, bytes.size()));
            return read;
        }
        DecodedText decoded = DecodeText(bytes, options.keepBytes ? &read.bytes : nullptr);
        read.text = std::move(decoded.text);
        read.facts.size = read.text.size();
        read.facts.fileBytes = bytes.size();
        read.facts.bytesKept = read.bytes.size();
        KeepTail(read.facts.tail, read.text);
        read.facts.nulLine = decoded.nulLine;
        read.facts.lostTextLine = decoded.lostTextLine;
        read.facts.fromUtf16 = decoded.fromUtf16;
        PassFailure failure;
        failure.failedByte = decoded.failedByte;
        PassEnd end = decoded.decoded ? PassEnd::Done : PassEnd::NotDecodable;
        if (end == PassEnd::Done && read.facts.size > limit) end = PassEnd::TooLarge;
        if (PassSucceeded(end, failure, read, limit, false)) PassesChecks(options, read);
    } catch (const std::bad_alloc&) {
        Refuse(read, DocumentTooLarge({}, bytes.size()));
    }
    return read;
}

BytesRead ReadFileBytes(const std::filesystem::path& path) {
    BytesRead read;
    OpenedFile opened = OpenRegularFile(path, true);
    if (opened.error) {
        read.error = std::move(opened.error);
        return read;
    }
    const auto size = static_cast<std::uint64_t>(opened.status.st_size);
    if (size > DocumentSizeLimit()) {
        read.error = DocumentTooLarge(path, size);
        return read;
    }
    read.bytes.assign(size, '\0');
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        const ssize_t got = ::pread(opened.file.Get(), read.bytes.data() + done,
                                    read.bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.error = FileError::System(path, errno);
            read.bytes.clear();
            return read;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    read.bytes.resize(done);
    return read;
}

std::optional<FileError> SaveTextFile(const std::filesystem::path& path, std::string_view text) {
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(path)) return error;
    return CommitTextFile(writer, text);
}

std::uint64_t WriteText(FileWriter& writer, std::string_view text) {
    std::uint64_t written = 0;
    StreamLineModel(text, [&](std::string_view piece) {
        writer.Write(piece);
        written += piece.size();
        return !writer.Failed();
    });
    return written;
}

std::optional<FileError> CommitTextFile(FileWriter& writer, std::string_view text) {
    WriteText(writer, text);
    return writer.Commit();
}

}  // namespace sapwick
