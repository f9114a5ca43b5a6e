// The engine's view of "the window" for the command line: a fixed formatting level and batch
// mode, no progress bar, and notices kept for the caller to report.
#pragma once

#include <vector>

#include "optimizer.h"

namespace sapwick::cli {

class FixedWindow final : public EngineWindow {
  public:
    FixedWindow(FormattingLevel level, int batchModeItem)
        : level_(level), batchModeItem_(batchModeItem) {}

    bool IsChecked(int menuItem) const override;
    void SetProgress(int) override {}
    void ShowNotice(EngineNotice notice) override { notices_.push_back(notice); }

    const std::vector<EngineNotice>& Notices() const { return notices_; }
    void ClearNotices() { notices_.clear(); }

  private:
    FormattingLevel level_;
    int batchModeItem_;
    std::vector<EngineNotice> notices_;
};

}  // namespace sapwick::cli
