// The memory that the documents of one run share while several are optimized at once. Each
// document reserves its share before its text is read and gives it back when it is done; one
// that finds too little free waits for the documents running to finish. Measured against all of
// the memory alone, N documents read at once could take N times what there is, and on Linux an
// overcommitted process is killed instead of failing one document.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace sapwick {

class MemoryBudget {
  public:
    explicit MemoryBudget(std::uint64_t bytes) : size_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // A share of the budget, given back when it ends.
    class Reservation {
      public:
        Reservation() = default;
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        ~Reservation() { Release(); }

        std::uint64_t Bytes() const { return bytes_; }
        // Gives back what it holds above bytes.
        void ShrinkTo(std::uint64_t bytes);

      private:
        friend class MemoryBudget;
        Reservation(MemoryBudget* budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {}
        void Release();

        MemoryBudget* budget_ = nullptr;
        std::uint64_t bytes_ = 0;
    };

    std::uint64_t Size() const { return size_; }
    // What is reserved now, and the most that was reserved at once so far.
    std::uint64_t Reserved() const;
    std::uint64_t PeakReserved() const;

    // Waits until bytes are free and reserves them. Requests are served in the order they came,
    // so that a large document is not passed over by small ones for ever. nullopt, at once, when
    // bytes is more than the whole budget.
    std::optional<Reservation> Reserve(std::uint64_t bytes);

  private:
    void GiveBack(std::uint64_t bytes);

    const std::uint64_t size_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;  // bytes were given back, or a request was served
    std::uint64_t reserved_ = 0;
    std::uint64_t peak_ = 0;
    std::uint64_t nextTicket_ = 0;  // the place in line of the next request
    std::uint64_t serving_ = 0;     // the place in line that is served next
};

}  // namespace sapwick
