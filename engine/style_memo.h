// What the inline style filter made of the start tags it met last. A Word document repeats a few
// span and paragraph start tags thousands of times («<span lang=RU style='font-family:Arial;
// mso-ansi-language:RU'>»), and rebuilding one costs a search of its style for every property
// kept: a tag met again is looked up instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sapwick {

// The slot of a text among slots, from its length and its first and last eight bytes (or all of a
// shorter one): the texts a document repeats differ there.
inline std::size_t MemoSlot(std::string_view text, std::size_t slots) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t bytes = text.size() < 8 ? text.size() : 8;
    std::memcpy(&head, text.data(), bytes);
    std::memcpy(&tail, text.data() + text.size() - bytes, bytes);
    std::uint64_t hash = (head * 0x9E3779B97F4A7C15u) ^ (tail + text.size()) * 0xC2B2AE3D27D4EB4Fu;
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash % slots);
}

class StyleMemo {
  public:
    // Tags longer than this are rebuilt every time: Word's are a few dozen bytes.
    static constexpr std::size_t kLongestTag = 256;

    // What the filter made of tag as the start tag of name: the rebuilt tag, "" for a span that
    // went; nullptr when it is not kept.
    const std::string* Find(std::string_view name, std::string_view tag) const {
        if (tag.size() > kLongestTag) return nullptr;
        const Entry& entry = entries_[MemoSlot(tag, kSlots)];
        return entry.used && entry.name == name && entry.tag == tag ? &entry.rebuilt : nullptr;
    }

    void Keep(std::string_view name, std::string_view tag, std::string_view rebuilt) {
        if (tag.size() > kLongestTag) return;
        Entry& entry = entries_[MemoSlot(tag, kSlots)];
        entry.used = true;
        entry.name.assign(name);
        entry.tag.assign(tag);
        entry.rebuilt.assign(rebuilt);
    }

  private:
    struct Entry {
        bool used = false;
        std::string name;
        std::string tag;
        std::string rebuilt;
    };

    static constexpr std::size_t kSlots = 256;
    std::array<Entry, kSlots> entries_;
};

}  // namespace sapwick
