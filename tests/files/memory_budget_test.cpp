// The memory budget that documents optimized at once share: reservations that wait for what
// others give back, and documents on several threads that never hold more than the budget.
#include "sapwick/files/memory_budget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

TEST(MemoryBudgetTest, AReservationIsGivenBackWhenItEnds) {
    MemoryBudget budget(10);
    EXPECT_FALSE(budget.Reserve(11)) << "more than all of it is refused at once";
    {
        std::optional<MemoryBudget::Reservation> six = budget.Reserve(6);
        ASSERT_TRUE(six);
        std::optional<MemoryBudget::Reservation> four = budget.Reserve(4);
        ASSERT_TRUE(four);
        EXPECT_EQ(budget.Reserved(), 10u);
        MemoryBudget::Reservation moved = std::move(*six);
        EXPECT_EQ(six->Bytes(), 0u) << "a moved reservation holds nothing";
        EXPECT_EQ(moved.Bytes(), 6u);
        moved.ShrinkTo(2);
        EXPECT_EQ(budget.Reserved(), 6u);
        moved.ShrinkTo(5);
        EXPECT_EQ(moved.Bytes(), 2u) << "a reservation does not grow";
    }
    EXPECT_EQ(budget.Reserved(), 0u);
    EXPECT_EQ(budget.PeakReserved(), 10u);
    EXPECT_TRUE(budget.Reserve(10));
}

// The second request cannot be served before the first gives its bytes back: it sees the flag
// that is set just before.
TEST(MemoryBudgetTest, ARequestWaitsForTheBytesOthersHold) {
    MemoryBudget budget(10);
    std::optional<MemoryBudget::Reservation> held = budget.Reserve(6);
    std::atomic<bool> givenBack = false;
    std::thread waiting([&] {
        const std::optional<MemoryBudget::Reservation> mine = budget.Reserve(6);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(givenBack) << "served while the others held the bytes";
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most often it waits by now
    givenBack = true;
    held.reset();
    waiting.join();
    EXPECT_EQ(budget.Reserved(), 0u);
    EXPECT_EQ(budget.PeakReserved(), 6u);
}

// A Word page of about bytes bytes.
std::string PageOf(std::size_t bytes) {
    std::string body;
    for (int line = 0; body.size() < bytes; ++line)
        body += "<p class=MsoNormal><span style='color:red'>Line " + std::to_string(line) +
                "</span></p>\r\n";
    return WordDocument(body);
}

// Twelve documents on six threads with a budget for two at a time: all are stored, and never
// more than the budget is reserved.
TEST(MemoryBudgetTest, DocumentsOnSeveralThreadsNeverHoldMoreThanTheBudget) {
    TempFolder temp;
    const std::string page = PageOf(200'000);
    for (int i = 0; i < 12; ++i)
        WriteBytes(temp / ("d" + std::to_string(i) + ".htm"), page);
    MemoryBudget budget(2 * kDocumentShares * page.size() + 1000);
    DocumentSettings settings;
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::PrefixOpt;
    std::atomic<int> next = 0;
    std::vector<std::string> statuses(12);
    std::vector<std::uint64_t> shares(12);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            DocumentHooks hooks;
            for (int i; (i = next++) < 12;) {
                // The outcome goes at once, and its share with it: kept, it would hold the
                // others back.
                const DocumentOutcome outcome = ProcessDocument(
                    DocumentSource::File(temp.Path(), "d" + std::to_string(i) + ".htm"), settings,
                    hooks, &budget);
                statuses[i] =
                    outcome.status == DocumentStatus::Stored ? "Stored" : ErrorText(outcome.error);
                shares[i] = outcome.memory.Bytes();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(statuses, std::vector<std::string>(12, "Stored"));
    EXPECT_EQ(shares, std::vector<std::uint64_t>(12, kDocumentShares * page.size()));
    EXPECT_LE(budget.PeakReserved(), budget.Size());
    EXPECT_GE(budget.PeakReserved(), kDocumentShares * page.size());
    EXPECT_EQ(budget.Reserved(), 0u);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(fs::is_regular_file(temp / ("opt-d" + std::to_string(i) + ".htm"))) << i;
}

// A document fails alone, as without a budget, only where its shares are more than all of it.
TEST(MemoryBudgetTest, ADocumentTooLargeForAllOfTheBudgetFails) {
    TempFolder temp;
    const std::string page = PageOf(10'000);
    WriteBytes(temp / "d.htm", page);
    const std::string tooLarge = "too large to optimize: " + std::to_string(page.size()) + " bytes";
    // A document that is checked against its result keeps its text beside it: one share more.
    const struct {
        std::uint64_t budget;
        bool verify;
        const char* reason;  // "" stored
    } cases[] = {
        {3 * page.size(), false, ""},
        {3 * page.size() - 1, false, tooLarge.c_str()},
        {page.size(), false, tooLarge.c_str()},
        {0, false, tooLarge.c_str()},
        {4 * page.size(), true, ""},
        {4 * page.size() - 1, true, tooLarge.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        MemoryBudget budget(c.budget);
        DocumentHooks hooks;
        DocumentSettings settings;
        settings.verify = c.verify;
        const DocumentOutcome outcome =
            ProcessDocument(DocumentSource::File(temp.Path(), "d.htm"), settings, hooks, &budget);
        EXPECT_EQ(ErrorText(outcome.error), c.reason);
        EXPECT_EQ(outcome.status == DocumentStatus::TooLarge, *c.reason != '\0');
        EXPECT_EQ(budget.Reserved(), outcome.memory.Bytes());
    }
}

// Memory that runs out all the same gives the document's share back with the rest.
TEST(MemoryBudgetTest, ADocumentThatRunsOutOfMemoryGivesItsShareBack) {
    class OutOfMemory final : public DocumentHooks {
      public:
        void SetProgress(int position) override {
            if (position > 0) throw std::bad_alloc();
        }
    };
    TempFolder temp;
    WriteBytes(temp / "d.htm", PageOf(10'000));
    MemoryBudget budget(1'000'000);
    OutOfMemory hooks;
    const DocumentOutcome outcome =
        ProcessDocument(DocumentSource::File(temp.Path(), "d.htm"), {}, hooks, &budget);
    EXPECT_EQ(outcome.status, DocumentStatus::TooLarge);
    EXPECT_EQ(budget.Reserved(), 0u);
    EXPECT_GT(budget.PeakReserved(), 0u);
}

// Standard input has no size before its end: it holds all of the budget while it comes, then
// keeps the shares of what it took.
TEST(MemoryBudgetTest, AStreamHoldsAllOfTheBudgetUntilItsSizeIsKnown) {
    const struct {
        std::size_t bytes;
        const char* reason;
        std::uint64_t kept;  // of the budget, once the text is read
    } cases[] = {
        {500, "", 1500},
        {1000, "", 3000},
        {1001, "too large to optimize: more than 1000 bytes", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string text = std::string(c.bytes - 2, 'x') + "\r\n";
        ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(ends[1]);
        MemoryBudget budget(3000);
        ReadOptions options;
        options.budget = &budget;
        const TextRead read = ReadTextStream(ends[0], options);
        ::close(ends[0]);
        EXPECT_EQ(ErrorText(read.error), c.reason);
        EXPECT_EQ(budget.PeakReserved(), 3000u);
        EXPECT_EQ(read.memory.Bytes(), c.kept);
        EXPECT_EQ(budget.Reserved(), c.kept);
    }
}

}  // namespace
}  // namespace sapwick::testing

namespace sapwick::testing {
namespace {

// What is tricky: under ulimit -v each thread's stack and heap (72 MB) come out of the same
// address space as the documents, so that 15 threads under 1 GiB once left the documents nothing
// and every one of them, however small, was refused. Fewer threads start instead, and never so
// many that the largest document could not be held.
TEST(RunMemoryTest, FewerThreadsStartWhereTheirStacksAndHeapsWouldLeaveTooLittle) {
    constexpr std::uint64_t MB = std::uint64_t{1} << 20;
    constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};
    const struct {
        const char* what;
        MemoryLimits limits;
        unsigned wanted;
        std::uint64_t largestShares;
        RunMemory chosen;
    } cases[] = {
        {"no address-space limit",
         {10'000 * MB, kUnlimited, 72 * MB},
         15,
         30'000,
         {15, 10'000 * MB}},
        {"ulimit -v 1 GiB, 15 wanted",
         {10'000 * MB, 1000 * MB, 72 * MB},
         15,
         30'000,
         {11, 208 * MB}},
        {"ulimit -v 100 MB, 16 wanted", {10'000 * MB, 100 * MB, 72 * MB}, 16, 30'000, {1, 28 * MB}},
        {"too little for one thread", {10'000 * MB, 80 * MB, 72 * MB}, 16, 30'000, {0, 80 * MB}},
        {"a large document keeps its room",
         {10'000 * MB, 1000 * MB, 72 * MB},
         15,
         500 * MB,
         {6, 568 * MB}},
        {"a document too large for all of it holds none back",
         {10'000 * MB, 1000 * MB, 72 * MB},
         15,
         5000 * MB,
         {11, 208 * MB}},
        {"the control group's limit is the lesser",
         {300 * MB, 1000 * MB, 72 * MB},
         15,
         30'000,
         {11, 208 * MB}},
        {"fewer wanted than could start",
         {10'000 * MB, 1000 * MB, 72 * MB},
         2,
         30'000,
         {2, 856 * MB}},
    };
    for (const auto& c : cases) {
        const RunMemory chosen = ChooseRunMemory(c.limits, c.wanted, c.largestShares);
        EXPECT_EQ(chosen.threads, c.chosen.threads) << c.what;
        EXPECT_EQ(chosen.budget, c.chosen.budget) << c.what;
    }
}

}  // namespace
}  // namespace sapwick::testing
