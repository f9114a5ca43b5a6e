// What the document pipeline asks of the window: the progress bar, and for AskEachFile the save
// dialog, whose answer becomes the last saved path as File > Save makes it.
#pragma once

#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/workflow/commands.h"

namespace sapwick {

class WindowHooks final : public DocumentHooks {
  public:
    explicit WindowHooks(Application& app) : app_(app) {}

    void SetProgress(int position) override { app_.window.SetProgress(position); }
    std::optional<std::filesystem::path> AskResultPath(const std::string& name) override;

  private:
    Application& app_;
};

}  // namespace sapwick
