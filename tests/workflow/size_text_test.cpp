// Sizes as the window writes them for a person.
#include "sapwick/workflow/size_text.h"

#include <gtest/gtest.h>

namespace sapwick::testing {
namespace {

// Rounding takes part in choosing the unit: 1048524 bytes are 1023.95 KB and still print as
// 1023.9, while one step further the tenth would reach 1024.0 and the next unit takes over. TB is
// the last unit, so 5000 TB stays as it is. The factor 21 is 64-bit because the product,
// 2371564335, does not fit a signed 32-bit int.
TEST(SizeTextTest, BytesThenOneDecimalOfTheLargestUnit) {
    UiStrings russian;
    FillRussianStrings(russian);
    UiStrings english;
    FillEnglishStrings(english);
    const struct {
        std::uint64_t bytes;
        const char* russian;
        const char* english;
    } cases[] = {
        {0, "0 байт", "0 bytes"},
        {1023, "1023 байт", "1023 bytes"},
        {1024, "1,0 КБ", "1.0 KB"},
        {3644, "3,6 КБ", "3.6 KB"},
        {1048524, "1023,9 КБ", "1023.9 KB"},
        {1048575, "1,0 МБ", "1.0 MB"},  // 1023.999 KB would round to 1024,0 КБ
        {112931635, "107,7 МБ", "107.7 MB"},
        {std::uint64_t{21} * 112931635, "2,2 ГБ", "2.2 GB"},
        {std::uint64_t{5} << 40, "5,0 ТБ", "5.0 TB"},
        {std::uint64_t{5000} << 40, "5000,0 ТБ", "5000.0 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeText(russian, c.bytes), c.russian) << c.bytes;
        EXPECT_EQ(SizeText(english, c.bytes), c.english) << c.bytes;
    }
}

TEST(SizeTextTest, HowFarARunIsIsWrittenInTheUnitOfTheWhole) {
    UiStrings russian;
    FillRussianStrings(russian);
    UiStrings english;
    FillEnglishStrings(english);
    // The total picks the unit for both numbers, so 300 bytes of 3644 read as 0.3 KB, and zero of
    // a GB total keeps its decimal.
    EXPECT_EQ(SizeOfText(russian, 1258291, 42047488), "1,2 из 40,1 МБ");
    EXPECT_EQ(SizeOfText(english, 1258291, 42047488), "1.2 of 40.1 MB");
    EXPECT_EQ(SizeOfText(russian, 0, 2261556348), "0,0 из 2,1 ГБ");
    EXPECT_EQ(SizeOfText(russian, 300, 1000), "300 из 1000 байт");
    EXPECT_EQ(SizeOfText(english, 300, 3644), "0.3 of 3.6 KB");
}

}  // namespace
}  // namespace sapwick::testing
