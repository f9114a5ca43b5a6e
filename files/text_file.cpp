#include "sapwick/files/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

void KeepTail(std::string& tail, std::string_view added) {
    tail.append(added.substr(added.size() - std::min(added.size(), kTailBytes)));
    if (tail.size() > kTailBytes) tail.erase(0, tail.size() - kTailBytes);
}

enum class PassEnd { Done, ReadFailed, NotDecodable, TooLarge };

// One pass over the bytes of fd through a fresh decoder: a regular file from its start (by
// offset, so that a second pass reads the same bytes), a stream as it comes. With text, the text
// is appended to it; without, it is only measured. Stops where the text ends, or once it is
// larger than limit.
PassEnd ReadPass(int fd, bool regular, std::string* text, std::uint64_t limit, TextRead& read) {
    TextDecoder decoder;
    // Not cleared first: every byte used is read into it.
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
    std::string scratch;
    std::string& out = text ? *text : scratch;
    read.facts = {};
    PassEnd end = PassEnd::Done;
    off_t offset = 0;
    const auto take = [&](std::size_t before) {
        read.facts.size += out.size() - before;
        KeepTail(read.facts.tail, std::string_view(out).substr(before));
        if (!text) scratch.clear();
        return read.facts.size <= limit;
    };
    while (end == PassEnd::Done && !decoder.Lines().Ended()) {
        const ssize_t got =
            regular ? ::pread(fd, buffer.get(), kChunk, offset) : ::read(fd, buffer.get(), kChunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.errorNumber = errno;
            return PassEnd::ReadFailed;
        }
        if (got == 0) break;
        offset += got;
        const std::size_t before = out.size();
        if (!decoder.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)), out))
            end = PassEnd::NotDecodable;
        if (!take(before)) end = PassEnd::TooLarge;
    }
    const std::size_t before = out.size();
    if (end == PassEnd::Done && !decoder.Finish(out)) end = PassEnd::NotDecodable;
    if (!take(before) && end == PassEnd::Done) end = PassEnd::TooLarge;
    read.facts.nulLine = decoder.Lines().NulLine();
    read.facts.fromUtf16 = decoder.FromUtf16();
    if (end == PassEnd::NotDecodable) read.reason = decoder.NotDecodableReason();
    return end;
}

void Refuse(TextRead& read, ReadFailure failure, std::string reason) {
    read.failure = failure;
    read.reason = std::move(reason);
    read.text.clear();
    read.text.shrink_to_fit();
    read.memory = {};
}

// Fills in the failure of a pass that did not end well; false for such a pass. A stream's size is
// not known when it is refused, only that it passed limit.
bool PassSucceeded(PassEnd end, TextRead& read, std::uint64_t limit, bool stream) {
    switch (end) {
        case PassEnd::Done:
            return true;
        case PassEnd::ReadFailed:
            Refuse(read, ReadFailure::ReadError, std::strerror(read.errorNumber));
            break;
        case PassEnd::NotDecodable:
            Refuse(read, ReadFailure::NotDecodable, read.reason);
            break;
        case PassEnd::TooLarge:
            Refuse(read, ReadFailure::TooLarge,
                   stream ? "too large to optimize: more than " + std::to_string(limit) + " bytes"
                          : TooLargeReason(read.facts.size));
            break;
    }
    return false;
}

bool PassesHtmlTest(const ReadOptions& options, TextRead& read) {
    if (!options.onlyHtml || LooksLikeHtml(read.facts.tail)) return true;
    Refuse(read, ReadFailure::NotHtml, NotHtmlReason(read.facts));
    return false;
}

// Reserves the shares of the budget that a text of the measured size takes, waiting while other
// documents hold them; false for a text too large for all of the budget, which is refused.
bool ReserveMemory(const ReadOptions& options, TextRead& read) {
    if (!options.budget) return true;
    const std::uint64_t size = read.facts.size;
    std::optional<MemoryBudget::Reservation> memory;
    if (size <= options.budget->Size() / options.shares) {
        memory = options.budget->Reserve(size * options.shares);
    }
    if (!memory) {
        Refuse(read, ReadFailure::TooLarge, TooLargeReason(size));
        return false;
    }
    read.memory = std::move(*memory);
    return true;
}

bool OpenFailed(const OpenedFile& opened, TextRead& read) {
    if (opened.file.IsOpen()) return false;
    read.failure = opened.errorNumber != 0 ? ReadFailure::CannotOpen : ReadFailure::NotRegularFile;
    read.reason = opened.reason;
    read.errorNumber = opened.errorNumber;
    return true;
}

}  // namespace

std::string TooLargeReason(std::uint64_t bytes) {
    return "too large to optimize: " + std::to_string(bytes) + " bytes";
}

std::string NotHtmlReason(const TextFacts& facts) {
    if (facts.nulLine != 0) {
        return "the text ends at a NUL byte in line " + std::to_string(facts.nulLine) +
               ", before </html>";
    }
    return "not an HTML file (no </html> at its end)";
}

TextRead ReadTextDocument(const std::filesystem::path& path, const ReadOptions& options) {
    TextRead read;
    const OpenedFile opened = OpenRegularFile(path, true);
    if (OpenFailed(opened, read)) return read;
    // A file larger than the limit is refused before a byte of it is read; its text, which the
    // line model and UTF-16 decoding may make larger, is measured before it is held.
    const auto fileBytes = static_cast<std::uint64_t>(opened.status.st_size);
    if (fileBytes > options.sizeLimit) {
        Refuse(read, ReadFailure::TooLarge, TooLargeReason(fileBytes));
        return read;
    }
    const int fd = opened.file.Get();
    const std::uint64_t limit = options.sizeLimit;
    try {
        // Measured to its end, so that a refusal gives the size of the text.
        PassEnd end = ReadPass(fd, true, nullptr, std::numeric_limits<std::uint64_t>::max(), read);
        if (end == PassEnd::Done && read.facts.size > limit) end = PassEnd::TooLarge;
        if (!PassSucceeded(end, read, limit, false) || !PassesHtmlTest(options, read) ||
            !ReserveMemory(options, read)) {
            return read;
        }
        read.text.reserve(read.facts.size);
        // The file may have changed since it was measured: what counts is what this pass reads.
        end = ReadPass(fd, true, &read.text, limit, read);
        if (PassSucceeded(end, read, limit, false)) PassesHtmlTest(options, read);
    } catch (const std::bad_alloc&) {
        // Memory may run out before the text is measured: the file's size is known all the same.
        Refuse(read, ReadFailure::TooLarge, TooLargeReason(std::max(read.facts.size, fileBytes)));
    }
    return read;
}

TextRead ReadTextStream(int fd, const ReadOptions& options) {
    TextRead read;
    std::uint64_t limit = options.sizeLimit;
    if (options.budget) {
        read.memory = std::move(*options.budget->Reserve(options.budget->Size()));
        limit = std::min(limit, options.budget->Size() / options.shares);
    }
    try {
        const PassEnd end = ReadPass(fd, false, &read.text, limit, read);
        if (PassSucceeded(end, read, limit, true)) PassesHtmlTest(options, read);
        if (options.budget) {
            // The text grew as it came: its spare room goes while all of the budget is held,
            // then what its shares do not need.
            read.text.shrink_to_fit();
            read.memory.ShrinkTo(read.text.capacity() * options.shares);
        }
    } catch (const std::bad_alloc&) {
        Refuse(read, ReadFailure::TooLarge, TooLargeReason(read.facts.size));
    }
    return read;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error) {
    TextRead read = ReadTextDocument(path);
    if (!read.Read()) {
        if (error) *error = read.reason;
        return std::nullopt;
    }
    return std::move(read.text);
}

std::string LoadTextFile(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadTextFile(path);
    return text ? std::move(*text) : std::string();
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error,
                                         int* errorNumber) {
    const auto fail = [&](int number, const std::string& reason) {
        if (errorNumber) *errorNumber = number;
        if (error) *error = reason;
        return std::nullopt;
    };
    const OpenedFile opened = OpenRegularFile(path, true);
    if (!opened.file.IsOpen()) return fail(opened.errorNumber, opened.reason);
    const auto size = static_cast<std::uint64_t>(opened.status.st_size);
    if (size > DocumentSizeLimit()) return fail(EFBIG, TooLargeReason(size));
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(opened.file.Get(), bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno, std::strerror(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

bool SaveTextFile(const std::filesystem::path& path, std::string_view text, std::string* error) {
    FileWriter writer;
    std::string reason;
    if (!writer.Open(path, reason)) {
        if (error) *error = reason;
        return false;
    }
    return CommitTextFile(writer, text, error);
}

bool CommitTextFile(FileWriter& writer, std::string_view text, std::string* error) {
    std::string reason;
    StreamLineModel(text, [&writer](std::string_view piece) {
        writer.Write(piece);
        return true;
    });
    if (!writer.Commit(reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

}  // namespace sapwick
