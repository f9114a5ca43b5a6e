// The engine keeps no state between calls: documents optimized on several threads at once give
// the bytes they give one after the other.
#include <gtest/gtest.h>

#include <thread>

#include "engine_fixture.h"
#include "sapwick/files/text_file.h"

namespace sapwick {
namespace {

TEST(ThreadsTest, ParallelRunsGiveTheSequentialBytes) {
    const std::string sample =
        ReadTextDocument(std::string(SAPWICK_SOURCE_DIR) + "/examples/sample.htm").text;
    std::vector<std::string> documents;
    for (int i = 0; i < 8; ++i) {
        std::string document = sample;
        // Documents of different sizes and shapes, so that the runs interleave differently.
        const std::size_t end = document.rfind("</div>");
        for (int copy = 0; copy < i * 40; ++copy) {
            document.insert(end, "<p class=MsoNormal><span lang=EN-US style='color:red'>word " +
                                     std::to_string(copy) + "</span>  <b>x</b></p>\r\n");
        }
        documents.push_back(document);
    }
    std::vector<std::string> sequential;
    for (const std::string& document : documents) {
        for (const FormattingLevel level : testing::kAllLevels) {
            sequential.push_back(testing::OptimizeDocumentText(document, level));
        }
    }
    std::vector<std::string> parallel(sequential.size());
    std::vector<std::thread> threads;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        threads.emplace_back([&, d] {
            for (std::size_t l = 0; l < 3; ++l) {
                parallel[d * 3 + l] =
                    testing::OptimizeDocumentText(documents[d], testing::kAllLevels[l]);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < sequential.size(); ++i)
        EXPECT_EQ(parallel[i], sequential[i]) << i;
}

}  // namespace
}  // namespace sapwick
