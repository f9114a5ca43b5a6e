// A picture read for a view of its page: by the rules it is copied by, and no further.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sapwick/files/picture_copy.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// Builds a document folder with one plain picture and several things that must not be read, then
// calls ReadPicture on each. The plain picture gives its bytes; the refused sources give no value,
// which differs from an empty picture.
TEST(PictureReadTest, OnlyARegularFileInsideTheDocumentsFolderIsRead) {
    TempFolder temp;
    const fs::path folder = temp / "docs";
    fs::create_directories(folder / "page_files");
    WriteBytes(folder / "page_files" / "image001.gif", "GIF89a one");
    // This file stands beside the document's folder and does exist, so the paths that lead to it
    // are refused for where they end and not as missing.
    WriteBytes(temp / "secret.txt", "secret");
    fs::create_symlink(temp / "secret.txt", folder / "page_files" / "link.gif");
    fs::create_directory_symlink(temp.Path(), folder / "out");
    ASSERT_EQ(::mkfifo((folder / "page_files" / "fifo.gif").c_str(), 0600), 0);
    fs::create_directories(folder / "page_files" / "folder.gif");

    // The picture is 10 bytes long: a limit of 100 lets it through, while the last refused row
    // allows 9.
    EXPECT_EQ(ReadPicture(folder, folder / "page_files" / "image001.gif", 100), "GIF89a one");
    const struct {
        const char* what;
        fs::path source;
        std::uint64_t maxBytes;
    } refused[] = {
        {"a parent-folder step", folder / ".." / "secret.txt", 100},
        {"a link that leads out", folder / "page_files" / "link.gif", 100},
        {"a linked folder that leads out", folder / "out" / "secret.txt", 100},
        {"a FIFO, which would wait for a writer", folder / "page_files" / "fifo.gif", 100},
        {"a folder", folder / "page_files" / "folder.gif", 100},
        {"missing", folder / "page_files" / "image002.gif", 100},
        {"larger than asked", folder / "page_files" / "image001.gif", 9},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(ReadPicture(folder, r.source, r.maxBytes), std::nullopt) << r.what;
    }
}

}  // namespace
}  // namespace sapwick::testing
