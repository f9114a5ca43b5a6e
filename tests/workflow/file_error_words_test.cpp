// The window words the file layer's errors in its own language: "it is a FIFO" stood in
// Russian notices.
#include "file_error_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Checks the wording of file errors at two levels. First, errors built by hand, without touching
// the disk, are turned into Russian and English reasons; the Russian is compared with fixed text,
// the English with what FileErrorText returns. Then a real FIFO is opened through the window to
// show that the same reason ends up in the notice. This helper supplies the size cases, where
// moreThan decides between an exact size and "more than" a limit.
FileError TooLarge(std::uint64_t size, bool moreThan) {
    FileError error = FileError::Of("/d/big.htm", FileError::Kind::TooLarge);
    error.size = size;
    error.moreThan = moreThan;
    return error;
}

TEST(FileErrorWordsTest, EveryKindInBothLanguages) {
    // The byte number has to appear in the reason, so it gets a value that is easy to recognize
    // there.
    FileError notUtf16 = FileError::Of("/d/a.htm", FileError::Kind::NotUtf16);
    notUtf16.byte = 17;
    FileError nul = FileError::Of("/d/a.htm", FileError::Kind::NotHtml);
    // With a line set, NotHtml is worded as a NUL byte in that line; the last case leaves it unset
    // and gets the plain "not an HTML file" reason.
    nul.nulLine = 4;
    const struct {
        FileError error;
        const char* russian;
    } cases[] = {
        {FileError::OfType("/d/x", S_IFDIR), "это папка"},
        {FileError::OfType("/d/x", S_IFIFO), "это FIFO"},
        {FileError::OfType("/d/x", S_IFCHR), "это символьное устройство"},
        {FileError::OfType("/d/x", S_IFBLK), "это блочное устройство"},
        {FileError::OfType("/d/x", S_IFSOCK), "это сокет"},
        {FileError::OfType("/d/x", S_IFLNK), "это символьная ссылка"},
        {FileError::OfType("/d/x", 0), "это не обычный файл"},
        {FileError::Of("/d/x", FileError::Kind::NoFifoReader), "из этого FIFO никто не читает"},
        {FileError::Of("/d/x", FileError::Kind::SocketNameTooLong),
         "имя сокета слишком длинное для подключения"},
        {FileError::Of("/d/x", FileError::Kind::Replaced), "его подменили, пока он открывался"},
        {FileError::Of("/d/x", FileError::Kind::OutsideFolder), "он лежит вне папки документа"},
        {FileError::Of("/d/x", FileError::Kind::FoldersDown),
         "копируются только рисунки рядом с документом или в папке рядом с ним"},
        {TooLarge(120, false), "слишком велик для обработки: 120 байт"},
        {TooLarge(4096, true), "слишком велик для обработки: больше 4096 байт"},
        {notUtf16,
         "он начинается с метки порядка байтов UTF-16, но байт 17 и дальше — не текст "
         "UTF-16"},
        {nul, "текст кончается байтом NUL в строке 4, раньше </html>"},
        {FileError::Of("/d/x", FileError::Kind::NotHtml), "это не файл HTML (в конце нет </html>)"},
    };
    UiStrings russian;
    FillRussianStrings(russian);
    UiStrings english;
    FillEnglishStrings(english);
    for (const auto& c : cases) {
        // Serves twice: as the expected English reason and as the label that tells which case
        // failed.
        const std::string english_text = FileErrorText(c.error);
        EXPECT_EQ(ReasonText(russian, c.error), c.russian) << english_text;
        // The English window says what the command line says.
        EXPECT_EQ(ReasonText(english, c.error), english_text);
    }
    // The problem keeps the full path as its name, apart from the reason, so a notice can put the
    // two together.
    const FileProblem problem = ProblemIn(russian, FileError::OfType("/d/fifo.htm", S_IFIFO));
    EXPECT_EQ(problem.name, "/d/fifo.htm");
    EXPECT_EQ(problem.reason, "это FIFO");
    // The system's own reason is the C library's (in the process's messages locale).
    EXPECT_EQ(ReasonText(russian, FileError::System("/d/x", ENOENT)), std::strerror(ENOENT));
}

TEST(FileErrorWordsTest, OpenNamesAFifoInTheWindowsLanguage) {
    Workbench bench;
    const fs::path fifo = bench.temp / "pipe.htm";
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test.
    // The owner may read it, which rules out permissions as the reason for the refusal.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    bench.Open(fifo.string());
    // The whole notice is compared: the heading, CR LF, then the path with the reason in brackets.
    EXPECT_EQ(bench.window.messages, std::vector<std::string>{"Не удалось прочитать файл:\r\n" +
                                                              fifo.string() + " (это FIFO)"});
}

}  // namespace
}  // namespace sapwick::testing
