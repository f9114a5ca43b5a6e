#include "body_reading.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "sapwick/document_facts.h"
#include "visible_words.h"

namespace sapwick::verify {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// name equals lowered, A-Z case ignored.
bool SameName(std::string_view name, std::string_view lowered) {
    if (name.size() != lowered.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (AsciiLowerChar(name[i]) != lowered[i]) return false;
    }
    return true;
}

// Word's page and section breaks are br tags too: «<br clear=all style='page-break-before:...'>».
bool IsPageOrSectionBreak(std::string_view tag) {
    return FindIgnoringCase(tag, "page-break") != std::string_view::npos ||
           FindIgnoringCase(tag, "clear=") != std::string_view::npos;
}

// The most bytes PutCodePoint writes: "&#" and eight digits and ";".
constexpr std::size_t kMaxDecoded = 11;

// Writes what a reader sees of code point code at out and returns the bytes written, or 0 when
// that takes more than room bytes (the reference is then read as written). In UTF-8 text it is
// the code point's bytes. In a one-byte charset a code point is no byte of its own: "&#1072;"
// (а) is no "?", nor is "&#233;" (é) the byte E9, which is "й" in windows-1251. There ASCII and
// the no-break space are their bytes, and every other code point is read as its reference in
// decimal, so that the check compares code points: "&#1072;" and "&#x430;" read alike, "&#1077;"
// (е) does not.
std::size_t PutCodePoint(char* out, unsigned long code, bool utf8, std::size_t room) {
    if (code < 0x80 || (!utf8 && code == 160)) {
        out[0] = code == 160 ? '\xA0' : static_cast<char>(code);
        return 1;
    }
    if (!utf8) {
        char digits[20];
        std::size_t count = 0;
        for (; code > 0 || count == 0; code /= 10)
            digits[count++] = static_cast<char>('0' + code % 10);
        if (count + 3 > room) return 0;
        out[0] = '&';
        out[1] = '#';
        for (std::size_t i = 0; i < count; ++i)
            out[2 + i] = digits[count - 1 - i];
        out[2 + count] = ';';
        return count + 3;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    if (code > 0x10FFFF) return 0;  // no code point
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

// What strtoul reads of digits (at most eight bytes, so nothing overflows): plain digits are
// read here, anything else (a sign, blanks, "0x") as strtoul reads it.
unsigned long NumberOf(std::string_view digits, int base) {
    unsigned long number = 0;
    for (const char c : digits) {
        const int value = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : base;
        if (value >= base) return std::strtoul(std::string(digits).c_str(), nullptr, base);
        number = number * static_cast<unsigned long>(base) + static_cast<unsigned long>(value);
    }
    return number;
}

// Writes what the entity name (between "&" and ";") stands for at out and returns its length,
// or 0 for an entity that a reader sees as written. What it writes is never longer than the
// entity.
std::size_t PutEntity(char* out, std::string_view name, bool utf8) {
    const std::size_t room = name.size() + 2;
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        return PutCodePoint(out, NumberOf(name.substr(hex ? 2 : 1), hex ? 16 : 10), utf8, room);
    }
    if (name == "nbsp") return PutCodePoint(out, 160, utf8, room);
    const char single = name == "amp"    ? '&'
                        : name == "lt"   ? '<'
                        : name == "gt"   ? '>'
                        : name == "quot" ? '"'
                                         : '\0';
    if (single == '\0') return 0;
    out[0] = single;
    return 1;
}

// The src value of an img tag (without its ">"), or nothing.
bool ReadPictureSource(std::string_view tag, std::string& source) {
    const std::size_t src = FindIgnoringCase(tag, "src=");
    if (src == std::string_view::npos) return false;
    std::string_view value = tag.substr(src + 4);
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
        value = value.substr(1, value.find(value[0], 1) - 1);
    } else {
        // Word wraps a long tag with a line break after a value as well as with a blank.
        value = value.substr(0, value.find_first_of(" \t\r\n>"));
    }
    source.assign(value);
    UnescapeBlanks(source);
    return true;
}

}  // namespace

BodyReading::BodyReading(std::string_view text, bool utf8, bool traced, BodyEnd end)
    : utf8_(utf8), traced_(traced), end_(end), body_(text), source_(text) {
    text_.reserve(text.size() / 2);
    if (!Walk()) {
        Reset();
        if (end_ == BodyEnd::FirstHtmlTag) body_ = BeforeHtmlTag(text);
        commentFreeRuns_ = OutsideComments(body_);
        commentFreeCopy_ = WithoutComments(body_, commentFreeRuns_);
        source_ = commentFreeCopy_;
        end_ = BodyEnd::TextEnd;
        commentsLeft_ = false;
        Walk();
    }
    ResolveLinks();
    DecodeEntities();
}

void BodyReading::Reset() {
    text_.clear();
    textPieces_.clear();
    pictures_.clear();
    structure_ = PageStructure{};
    links_.clear();
    targets_.clear();
}

bool BodyReading::Walk() {
    const std::string_view text = source_;
    // The place after the "-->" of a comment that starts at at, or npos.
    const auto commentEnd = [&](std::size_t at) {
        if (!commentsLeft_ || at + 4 > text.size() || text[at + 1] != '!' || text[at + 2] != '-' ||
            text[at + 3] != '-') {
            return std::string_view::npos;
        }
        const std::size_t close = text.find("-->", at + 2);
        if (close == std::string_view::npos) commentsLeft_ = false;  // nor can a later one close
        return close == std::string_view::npos ? close : close + 3;
    };
    const bool findEnd = end_ == BodyEnd::FirstHtmlTag;
    // A "<" that begins no tag ("a < b") is text, as the optimizer reads it.
    const auto tagFrom = [&](std::size_t lt) {
        while (lt != std::string_view::npos && !BeginsTagAt(text, lt))
            lt = FindByte(text, '<', lt + 1);
        return lt;
    };
    // Each "<" is found once: the one after a tag is looked for before the tag's ">", and is
    // either inside the tag or the start of the next one.
    std::size_t lt = tagFrom(FindByte(text, '<', 0));
    for (std::size_t i = 0; i < text.size();) {
        if (lt == std::string_view::npos) {
            AppendText(i, text.size());
            break;
        }
        if (findEnd && IsHtmlTagAt(text, lt)) {
            AppendText(i, lt);
            body_ = text.substr(0, lt);
            return true;
        }
        if (const std::size_t after = commentEnd(lt); after != std::string_view::npos) {
            const std::string_view comment = text.substr(lt, after - lt);
            if (findEnd && BeforeHtmlTag(comment).size() < comment.size()) return false;
            AppendText(i, lt);  // the text around a comment joins
            i = after;
            lt = tagFrom(FindByte(text, '<', i));
            continue;
        }
        const std::size_t gt = FindByte(text, '>', lt);
        if (gt == std::string_view::npos) {
            // The rest is text, nor is there a "-->" left in it.
            const std::size_t end =
                findEnd ? lt + BeforeHtmlTag(text.substr(lt)).size() : text.size();
            AppendText(i, end);
            body_ = text.substr(0, end);
            return true;
        }
        std::size_t next = FindByte(text, '<', lt + 1);
        for (; next < gt; next = FindByte(text, '<', next + 1)) {
            if (commentEnd(next) != std::string_view::npos) return false;
            if (findEnd && IsHtmlTagAt(text, next)) return false;
        }
        AppendText(i, lt);
        ReadTag(lt, gt);
        i = gt + 1;
        lt = tagFrom(next);
    }
    return true;
}

void BodyReading::ResolveLinks() {
    std::sort(targets_.begin(), targets_.end());
    for (const std::string_view link : links_) {
        if (std::binary_search(targets_.begin(), targets_.end(), link))
            structure_.resolvingLinks.emplace_back(link);
    }
}

void BodyReading::AppendText(std::size_t from, std::size_t to) {
    if (to <= from) return;
    if (traced_) textPieces_.push_back({text_.size(), from});
    text_.append(source_.substr(from, to - from));
}

void BodyReading::ReadTag(std::size_t lt, std::size_t gt) {
    // Inline tags join the text around them; block elements stand between words.
    if (blockTags_.At(source_, lt)) {
        if (traced_) textPieces_.push_back({text_.size(), lt});
        text_.push_back(' ');
    }
    if (lt + 1 < gt && IsLetter(source_[lt + 1])) ReadStartTag(source_.substr(lt, gt - lt));
}

void BodyReading::ReadStartTag(std::string_view tag) {
    AttributeReader reader(tag);
    const std::string_view name = reader.TagName();
    if (SameName(name.substr(0, 3), "img")) {
        std::string source;
        if (ReadPictureSource(tag, source)) pictures_.push_back(std::move(source));
    }
    if (name.size() == 2) {
        const char first = AsciiLowerChar(name[0]);
        const char second = AsciiLowerChar(name[1]);
        if (first == 't' && second == 'r') ++structure_.rows;
        if (first == 't' && (second == 'd' || second == 'h')) ++structure_.cells;
        if (first == 'b' && second == 'r' && !IsPageOrSectionBreak(tag)) ++structure_.lineBreaks;
    } else if (SameName(name, "table")) {
        ++structure_.tables;
    }
    const bool anchor = SameName(name, "a");
    Attribute attribute;
    while (reader.Next(attribute)) {
        if (!attribute.hasValue) continue;
        if (SameName(attribute.name, "href") && attribute.value.starts_with('#')) {
            links_.push_back(attribute.value.substr(1));
        } else if (SameName(attribute.name, "id") || (anchor && SameName(attribute.name, "name"))) {
            targets_.push_back(attribute.value);
        }
    }
    if (reader.StrayText() && structure_.strayTextTags++ == 0) structure_.firstStrayTextTag = tag;
}

// Decodes the entities a reader sees as characters, in place: no entity is shorter than what
// it stands for. Others stay as written.
void BodyReading::DecodeEntities() {
    char* const text = text_.data();
    const std::size_t size = text_.size();
    // Nothing moves before the first entity.
    const std::size_t first = FindByte(text_, '&', 0);
    if (first == std::string_view::npos) return;
    std::size_t read = first;
    std::size_t write = first;
    while (read < size) {
        if (text[read] != '&') {
            // A page of references has a few bytes between them, copied as they come; a long run
            // goes to memchr and memmove.
            const std::size_t near = std::min(size, read + 16);
            while (read < near && text[read] != '&')
                text[write++] = text[read++];
            if (read == near && read < size && text[read] != '&') {
                const std::size_t found = FindByte(text_, '&', read);
                const std::size_t end = found == std::string_view::npos ? size : found;
                std::memmove(text + write, text + read, end - read);
                write += end - read;
                read = end;
            }
            continue;
        }
        char decoded[kMaxDecoded];
        std::size_t length = 0;
        std::size_t semicolon = 1;  // of the entity that starts at read
        if (read + 2 < size && text[read + 1] == '#' && text[read + 2] >= '0' &&
            text[read + 2] <= '9') {
            // A decimal reference, the common kind, read as its digits are found.
            unsigned long code = 0;
            semicolon = 2;
            while (semicolon < 10 && read + semicolon < size && text[read + semicolon] >= '0' &&
                   text[read + semicolon] <= '9') {
                code = code * 10 + static_cast<unsigned long>(text[read + semicolon] - '0');
                ++semicolon;
            }
            if (read + semicolon < size && text[read + semicolon] == ';') {
                length = PutCodePoint(decoded, code, utf8_, semicolon + 1);
                if (length == 0) semicolon = 0;  // read the general way, as written
            } else {
                semicolon = 0;  // not one: read the general way
            }
        } else {
            semicolon = 0;
        }
        if (semicolon == 0) {
            // An entity ends at a ";" at most ten bytes after its "&".
            const std::string_view rest(text + read, std::min<std::size_t>(size - read, 11));
            semicolon = 1;
            while (semicolon < rest.size() && rest[semicolon] != ';')
                ++semicolon;
            if (semicolon == rest.size()) {
                text[write++] = text[read++];
                continue;
            }
            length = PutEntity(decoded, rest.substr(1, semicolon - 1), utf8_);
        }
        if (length == 0) {
            std::memmove(text + write, text + read, semicolon + 1);
            write += semicolon + 1;
        } else {
            if (traced_) entities_.push_back({write, write + length, read, read + semicolon + 1});
            std::memcpy(text + write, decoded, length);
            write += length;
        }
        read += semicolon + 1;
    }
    text_.resize(write);
}

std::vector<std::string_view> BodyReading::Words() const {
    return SplitIntoWords(text_, utf8_);
}

bool BodyReading::BlockTags::At(std::string_view text, std::size_t lt) {
    // The name as IsBlockTagAt reads it: after "<" and a "/", up to where TagNameEnd says. Names
    // of up to seven bytes are kept, each with its length, in one number.
    std::size_t from = lt + 1;
    if (from < text.size() && text[from] == '/') ++from;
    const std::size_t end = TagNameEnd(text, from);
    const std::size_t length = end - from;
    if (length > 7) return IsBlockTagAt(text, lt);
    std::uint64_t key = 0;
    for (std::size_t i = from; i < end; ++i)
        key = (key << 8) | static_cast<unsigned char>(text[i]);
    key = (key << 8) | length;
    for (std::size_t probe = 0; probe < entries_.size(); ++probe) {
        Entry& entry = entries_[((key * 0x9E3779B97F4A7C15ull >> 56) + probe) & 0xFF];
        if (entry.key == key) return entry.block;
        if (entry.key == 0) {
            entry = {key, IsBlockTagAt(text, lt)};
            return entry.block;
        }
    }
    return IsBlockTagAt(text, lt);
}

std::size_t BodyReading::OffsetOf(std::string_view word) const {
    if (!traced_) return 0;
    // Back through the entities into the text outside tags.
    const std::size_t decoded = static_cast<std::size_t>(word.data() - text_.data());
    std::size_t outside = decoded;
    const auto entity =
        std::upper_bound(entities_.begin(), entities_.end(), decoded,
                         [](std::size_t at, const Entity& e) { return at < e.decodedStart; });
    if (entity != entities_.begin()) {
        const Entity& before = *std::prev(entity);
        outside = decoded < before.decodedEnd ? before.ampersand
                                              : before.after + (decoded - before.decodedEnd);
    }
    // Back through the tags into the body without its comments.
    const auto piece = std::upper_bound(textPieces_.begin(), textPieces_.end(), outside,
                                        [](std::size_t at, const Piece& p) { return at < p.at; });
    const std::size_t commentFree = piece == textPieces_.begin()
                                        ? outside
                                        : std::prev(piece)->from + (outside - std::prev(piece)->at);
    // Back through the comments into the body.
    std::size_t runStart = 0;
    for (const TextRun& run : commentFreeRuns_) {
        if (commentFree < runStart + run.length) return run.offset + (commentFree - runStart);
        runStart += run.length;
    }
    return commentFree;
}

}  // namespace sapwick::verify
