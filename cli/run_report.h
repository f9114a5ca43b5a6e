// What a run prints on standard error: each document's messages and statistics in the order
// the documents were given, the progress bar between them, and the totals at the end.
#pragma once

#include <cstdint>
#include <string>

#include "document_task.h"
#include "progress_bar.h"
#include "stats_json.h"

namespace sapwick::cli {

class RunReport {
  public:
    RunReport(bool stats, ProgressBar& bar) : stats_(stats), bar_(bar) {}

    void Add(const DocumentTask& task, const DocumentReport& report);
    // The totals line of --stats, when asked for.
    void Finish();

    bool AnyFailed() const { return counts_.failed > 0; }
    bool AnyUnreadable() const { return unreadable_; }

  private:
    bool stats_;
    ProgressBar& bar_;
    DocumentCounts counts_;
    bool unreadable_ = false;
    DocumentFigures totals_;
};

}  // namespace sapwick::cli
