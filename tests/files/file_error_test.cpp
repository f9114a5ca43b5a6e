// The one wording of the file layer's errors: each kind of error, and the values it carries, as a
// message says it after the file's name.
#include "sapwick/files/file_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

namespace sapwick {
namespace {

// Checks the wording of file errors against a table. System, OfType and Of build an error, With
// adds the values some kinds carry, and FileErrorText gives the words to compare, without the
// path. With takes its error by value and returns it, so a row can fill a temporary in place; fill
// is a plain function pointer, so the lambdas must capture nothing.
FileError With(FileError error, void (*fill)(FileError&)) {
    fill(error);
    return error;
}

TEST(FileErrorTest, EachKindIsWordedInOnePlace) {
    const FileError::Kind kNotHtml = FileError::Kind::NotHtml;
    const struct {
        FileError error;
        const char* text;
    } cases[] = {
        {FileError::System("a.htm", ENOENT), "No such file or directory"},
        {FileError::System("a.htm", EACCES), "Permission denied"},
        {FileError::System("a.htm", EFBIG), "File too large"},
        {FileError::OfType("a.htm", S_IFDIR | 0755), "it is a folder"},
        {FileError::OfType("a.htm", S_IFIFO), "it is a FIFO"},
        {FileError::OfType("a.htm", S_IFCHR), "it is a character device"},
        {FileError::OfType("a.htm", S_IFBLK), "it is a block device"},
        {FileError::OfType("a.htm", S_IFSOCK), "it is a socket"},
        {FileError::OfType("a.htm", S_IFLNK), "it is a symbolic link"},
        {FileError::Of("out.fifo", FileError::Kind::NoFifoReader),
         "no program reads from this FIFO"},
        {FileError::Of("out.sock", FileError::Kind::SocketNameTooLong),
         "the socket's name is too long to connect to"},
        {FileError::Of("a.htm", FileError::Kind::Replaced), "it was replaced while it was opened"},
        {FileError::Of("x/p.gif", FileError::Kind::OutsideFolder),
         "it lies outside the document's folder"},
        {FileError::Of("x/y/p.gif", FileError::Kind::FoldersDown),
         "only pictures beside the document or in a folder beside it are copied"},
        {With(FileError::Of("a.htm", FileError::Kind::TooLarge),
              [](FileError& e) { e.size = 1099511627776; }),
         "too large to optimize: 1099511627776 bytes"},
        {With(FileError::Of("", FileError::Kind::TooLarge),
              [](FileError& e) {
                  // With moreThan set, size is a bound and not the file's own size: 100 reads as
                  // "more than 100 bytes".
                  e.size = 100;
                  e.moreThan = true;
              }),
         "too large to optimize: more than 100 bytes"},
        {With(FileError::Of("a.htm", FileError::Kind::NotUtf16), [](FileError& e) { e.byte = 7; }),
         "it begins with a UTF-16 byte order mark, but byte 7 and on are no UTF-16 text"},
        {FileError::Of("a.htm", kNotHtml), "not an HTML file (no </html> at its end)"},
        {With(FileError::Of("a.htm", kNotHtml), [](FileError& e) { e.nulLine = 12; }),
         "the text ends at a NUL byte in line 12, before </html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileErrorText(c.error), c.text);
    }
}

TEST(FileErrorTest, AFileOfAnyTypeIsNamedByItsTypeAlone) {
    // The mode's permission bits say nothing of the type.
    EXPECT_EQ(FileErrorText(FileError::OfType("d", S_IFDIR | 07777)), "it is a folder");
    // S_IFDIR | 0755 is 040755 in octal; only the type bits, 040000, are kept, so fileType
    // compares equal to S_IFDIR.
    EXPECT_EQ(FileError::OfType("d", S_IFDIR | 0755).fileType, mode_t{S_IFDIR});
}

}  // namespace
}  // namespace sapwick
