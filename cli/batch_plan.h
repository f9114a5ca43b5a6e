// The documents of a run, each with the file its result goes to. A batch refuses, before any
// document is read, what would make one document's result depend on another's: the same file
// given twice, a result that would overwrite another FILE, and in another folder two documents
// whose pictures would share one folder.
#pragma once

#include <vector>

#include "document_task.h"
#include "options.h"

namespace sapwick::cli {

std::vector<DocumentTask> PlanDocuments(const Options& options);

}  // namespace sapwick::cli
