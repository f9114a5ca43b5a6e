#include "markup.h"

namespace sapwick::verify {

std::vector<TextRun> OutsideComments(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t from = 0;
    for (std::size_t open = text.find("<!--"); open != std::string_view::npos;
         open = text.find("<!--", from)) {
        const std::size_t close = text.find("-->", open + 2);
        if (close == std::string_view::npos) break;
        runs.push_back({from, open - from});
        from = close + 3;
    }
    runs.push_back({from, text.size() - from});
    return runs;
}

std::string WithoutComments(std::string_view text) {
    std::string out;
    for (const TextRun& run : OutsideComments(text))
        out.append(text.substr(run.offset, run.length));
    return out;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A name on its own (nowrap, checked) is letters, digits, "-" and "_"; a name with a value may
// also hold ":" and "." (o:gfxdata, xml:lang).
bool IsPlainName(std::string_view name, bool withValue) {
    if (name.empty() || !(IsLetter(name[0]) || (withValue && name[0] == '_'))) return false;
    for (const char c : name) {
        const bool plain = IsLetter(c) || IsDigit(c) || c == '-' || c == '_' ||
                           (withValue && (c == ':' || c == '.'));
        if (!plain) return false;
    }
    return true;
}

}  // namespace

StartTag ReadStartTag(std::string_view tag) {
    StartTag read;
    read.text = tag;
    std::size_t i = 1;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '/')
        ++i;
    read.name = tag.substr(1, i - 1);
    while (true) {
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        if (i >= tag.size()) break;
        if (tag[i] == '/' && (i + 1 == tag.size() || IsBlank(tag[i + 1]))) {
            ++i;  // the "/" of a tag that closes itself
            continue;
        }
        const std::size_t nameStart = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=')
            ++i;
        Attribute attribute;
        attribute.name = tag.substr(nameStart, i - nameStart);
        std::size_t next = i;
        while (next < tag.size() && IsBlank(tag[next]))
            ++next;
        if (next < tag.size() && tag[next] == '=') {
            attribute.hasValue = true;
            i = next + 1;
            while (i < tag.size() && IsBlank(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const std::size_t close = tag.find(tag[i], i + 1);
                if (close == std::string_view::npos) {
                    read.strayText = true;  // a quote that nothing closes
                    attribute.value = tag.substr(i + 1);
                    i = tag.size();
                } else {
                    attribute.value = tag.substr(i + 1, close - i - 1);
                    i = close + 1;
                }
            } else {
                const std::size_t valueStart = i;
                while (i < tag.size() && !IsBlank(tag[i]))
                    ++i;
                attribute.value = tag.substr(valueStart, i - valueStart);
                if (attribute.value.find_first_of("\"'") != std::string_view::npos)
                    read.strayText = true;
            }
        }
        if (!IsPlainName(attribute.name, attribute.hasValue)) read.strayText = true;
        read.attributes.push_back(attribute);
    }
    return read;
}

}  // namespace sapwick::verify
