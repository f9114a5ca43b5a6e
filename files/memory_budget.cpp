/*
 * Shares a fixed number of bytes among threads. Reserve blocks until the caller's turn has come
 * and the amount fits, then hands out a Reservation, through which the bytes come back by way of
 * GiveBack. One mutex guards the counters, and a moved-from or released Reservation has a null
 * budget, so nothing is given back twice.
 */
#include "sapwick/files/memory_budget.h"

#include <algorithm>
#include <utility>

namespace sapwick {

MemoryBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

MemoryBudget::Reservation& MemoryBudget::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        Release();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void MemoryBudget::Reservation::ShrinkTo(std::uint64_t bytes) {
    if (budget_ == nullptr || bytes >= bytes_) return;
    budget_->GiveBack(bytes_ - bytes);
    bytes_ = bytes;
}

void MemoryBudget::Reservation::Release() {
    if (budget_ != nullptr) budget_->GiveBack(bytes_);
    budget_ = nullptr;
    bytes_ = 0;
}

std::uint64_t MemoryBudget::Reserved() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reserved_;
}

std::uint64_t MemoryBudget::PeakReserved() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

std::optional<MemoryBudget::Reservation> MemoryBudget::Reserve(std::uint64_t bytes) {
    if (bytes > size_) return std::nullopt;
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    // Strictly first come, first served: with 30 bytes left, a request for 50 waits, and a later
    // one for 10 waits behind it, so small requests cannot starve a large one.
    changed_.wait(lock, [&] { return ticket == serving_ && size_ - reserved_ >= bytes; });
    ++serving_;
    reserved_ += bytes;
    peak_ = std::max(peak_, reserved_);
    changed_.notify_all();  // the next in line may fit as well
    return Reservation(this, bytes);
}

void MemoryBudget::GiveBack(std::uint64_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    reserved_ -= bytes;
    changed_.notify_all();
}

}  // namespace sapwick
