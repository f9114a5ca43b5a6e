/*
 * Redraws one line of standard error in place: each draw starts with a carriage return and
 * overwrites the one before, and drawn_ records whether a bar is on the line, so Clear writes
 * nothing when there is none.
 */
#include "progress_bar.h"

#include <cstdio>
#include <string>

namespace sapwick::cli {

namespace {

constexpr int kWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

std::string Megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

void ProgressBar::Show(std::size_t filesDone, std::uintmax_t bytesDone) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first draw and the one with all files done pass the time limit, so the bar appears at
    // once and ends full.
    if (drawn_ && filesDone < files_ && now - lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    // No files count as a full bar, which avoids dividing by zero; 5 of 8 files give 5 * 30 / 8 =
    // 18 marks. filesDone must not exceed files_, or the length of the dots below turns negative.
    const int filled = files_ == 0 ? kWidth : static_cast<int>(filesDone * kWidth / files_);
    const std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                             std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] " +
                             std::to_string(filesDone) + "/" + std::to_string(files_) + " files, " +
                             Megabytes(bytesDone) + "/" + Megabytes(bytes_) + " MB";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::Clear() {
    if (!drawn_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace sapwick::cli
