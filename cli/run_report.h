// What a run prints on standard error: each document's messages in the order the documents were
// given, the progress bar between them, and the totals at the end; with --stats each document's
// record instead of its messages, so that standard error is JSON alone; with --report the records
// and the totals go to that file too, each line as soon as its document is done.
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
    // recordFile: a descriptor open for --report, or -1.
    // copies: other files are copied too, and the totals count them.
    RunReport(bool stats, bool verify, ProgressBar& bar, int recordFile = -1, bool copies = false)
        : stats_(stats), bar_(bar), recordFile_(recordFile) {
        counts_.verify = verify;
        counts_.copies = copies;
    }

    // file: the document as given, "-" for standard input.
    void Add(std::string_view file, const DocumentReport& report);
    // The totals line of --stats and --report, when asked for.
    void Finish();

    bool AnyFailed() const { return counts_.failed > 0; }
    // The errno of a write of the record file that failed, or 0.
    int RecordFileError() const { return recordFileError_; }
    // Documents given up by a stop signal: neither done nor failed.
    std::size_t Stopped() const { return stopped_; }

  private:
    void Record(const std::string& line);

    bool stats_;
    ProgressBar& bar_;
    int recordFile_;
    int recordFileError_ = 0;
    DocumentCounts counts_;
    std::size_t stopped_ = 0;
    DocumentFigures totals_;
};

}  // namespace sapwick::cli
