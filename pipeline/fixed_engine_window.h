// The engine's view of "the window" while one document is optimized: the formatting level and the
// batch mode are values chosen before it starts, the progress bar goes wherever the caller says,
// and the no-body notice is kept for the caller to report.
#pragma once

#include <functional>

#include "optimizer.h"
#include "sapwick/pipeline/batch_result_path.h"

namespace sapwick {

class FixedEngineWindow final : public EngineWindow {
  public:
    using ProgressSink = std::function<void(int position)>;

    FixedEngineWindow(FormattingLevel level, BatchMode batchMode, ProgressSink progress = {})
        : level_(level), batchMode_(batchMode), progress_(std::move(progress)) {}

    bool IsChecked(int menuItem) const override;
    void SetProgress(int position) override {
        if (progress_) progress_(position);
    }
    void ShowNotice(EngineNotice notice) override {
        if (notice == EngineNotice::NoBody) noBody_ = true;
    }

    // Whether the optimizer found no body.
    bool NoBody() const { return noBody_; }

  private:
    FormattingLevel level_;
    BatchMode batchMode_;
    ProgressSink progress_;
    bool noBody_ = false;
};

}  // namespace sapwick
