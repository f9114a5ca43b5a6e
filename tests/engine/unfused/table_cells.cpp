#include "table_cells.h"

#include <cstring>

#include "text.h"

namespace sapwick::unfused {

namespace {

// Calls cell(end) for the end of every cell start tag, each "<td" taken where the walk from the
// last one's ">" finds it. Stops at a "<td" without a ">" after it.
template <typename Cell>
void ForEachCellStart(std::string_view body, Cell cell) {
    for (std::size_t from = 0, start = FindPattern(body, "<td"); start != std::string_view::npos;
         start = FindPattern(body, "<td", from)) {
        const std::size_t end = body.find('>', start);
        if (end == std::string_view::npos) return;  // no end to the start tag: left as it is
        cell(end);
        from = end + 1;
    }
}

bool IsEmptyCell(std::string_view body, std::size_t startTagEnd) {
    return body.compare(startTagEnd + 1, 5, "</td>") == 0;
}

}  // namespace

void RepairTableCells(std::string& text, std::size_t from) {
    const std::string_view body = std::string_view(text).substr(from);
    std::size_t empty = 0;
    ForEachCellStart(body, [&](std::size_t end) { empty += IsEmptyCell(body, end); });
    if (empty == 0) return;
    // The body moves to the back of its grown buffer and is copied forward from there, with the
    // placeholders in their places: the copy never catches up with what it reads.
    const std::size_t size = body.size();
    text.resize(from + size + empty * kCellPlaceholder.size());
    char* const data = text.data() + from;
    const std::size_t read = empty * kCellPlaceholder.size();
    std::memmove(data + read, data, size);
    std::size_t write = 0;
    std::size_t copied = 0;  // of the moved body
    const std::string_view moved(data + read, size);
    ForEachCellStart(moved, [&](std::size_t end) {
        if (!IsEmptyCell(moved, end)) return;
        std::memmove(data + write, moved.data() + copied, end + 1 - copied);
        write += end + 1 - copied;
        copied = end + 1;
        std::memcpy(data + write, kCellPlaceholder.data(), kCellPlaceholder.size());
        write += kCellPlaceholder.size();
    });
    std::memmove(data + write, moved.data() + copied, size - copied);
}

}  // namespace sapwick::unfused
