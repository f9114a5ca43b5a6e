// The bundled sample at each level, against results checked by hand once and then kept.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "sapwick/files/text_file.h"

namespace sapwick {
namespace {

using testing::kAllLevels;
using testing::LevelName;

TEST(GoldenTest, SampleAtEachLevel) {
    const std::string source = std::string(SAPWICK_SOURCE_DIR);
    const std::string sample = ReadTextDocument(source + "/examples/sample.htm").text;
    ASSERT_FALSE(sample.empty());
    for (const FormattingLevel level : kAllLevels) {
        const std::string golden =
            testing::ReadFile(source + "/tests/engine/golden/sample." + LevelName(level) + ".htm");
        EXPECT_EQ(ApplyLineModel(testing::OptimizeDocumentText(sample, level)), golden)
            << LevelName(level);
    }
}

}  // namespace
}  // namespace sapwick
