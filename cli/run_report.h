// What a run prints on standard error: each document's messages and statistics in the order
// the documents were given, the progress bar between them, and the totals at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document_task.h"
#include "progress_bar.h"
#include "stats_json.h"

namespace sapwick::cli {

class RunReport {
  public:
    // verify: the documents' results are checked, and the totals count those that failed.
    RunReport(bool stats, bool verify, ProgressBar& bar) : stats_(stats), bar_(bar) {
        counts_.verify = verify;
    }

    // file: the document as given, "-" for standard input.
    void Add(std::string_view file, const DocumentReport& report);
    // The totals line of --stats, when asked for.
    void Finish();

    bool AnyFailed() const { return counts_.failed > 0; }

  private:
    bool stats_;
    ProgressBar& bar_;
    DocumentCounts counts_;
    DocumentFigures totals_;
};

}  // namespace sapwick::cli
