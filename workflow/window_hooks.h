// What the document pipeline asks of the window: the progress bar, and for AskEachFile the save
// dialog, whose answer becomes the last saved path as File > Save makes it.
#pragma once

#include "batch_progress.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/workflow/commands.h"

namespace sapwick {

class WindowHooks final : public DocumentHooks {
  public:
    // In a batch the progress is the batch's.
    explicit WindowHooks(Application& app, BatchProgress* batch = nullptr)
        : app_(app), batch_(batch) {}

    void SetProgress(int position) override {
        if (batch_) {
            batch_->Within(position);
        } else {
            app_.window.SetProgress(position);
        }
    }
    std::optional<std::filesystem::path> AskResultPath(const std::string& name) override;

  private:
    Application& app_;
    BatchProgress* batch_;
};

}  // namespace sapwick
