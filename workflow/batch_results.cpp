/*
 * Gathers an entry for each reported document, in order, and builds the closing summary from the
 * counts. Documents the batch reached pass through Add, which counts them; those it never reached
 * do not. Finish comes last, because it moves the results out.
 */
#include "batch_results.h"

namespace sapwick {

namespace {

std::string OfText(const UiStrings& s, std::size_t part, std::size_t whole) {
    return std::to_string(part) + " " + s.WordOf + " " + std::to_string(whole) + ".";
}

}  // namespace

void BatchResultsList::Stored(const std::string& name, const std::filesystem::path& result) {
    ++stored_;
    Add(name, BatchResults::Kind::Stored, result.string());
}

void BatchResultsList::Skipped(const std::string& name, std::string reason) {
    Add(name, BatchResults::Kind::Skipped, std::move(reason));
}

void BatchResultsList::Failed(const std::string& name, std::string reason) {
    Add(name, BatchResults::Kind::Failed, std::move(reason));
}

void BatchResultsList::NotSaved(const std::string& name, bool stopped) {
    Add(name, BatchResults::Kind::NotSaved,
        stopped ? strings_.ReasonStoppedAtSave : strings_.ReasonNotSaved);
}

void BatchResultsList::NotStarted(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Bypasses Add so that started_ stays at the documents reached.
        results_.entries.push_back(
            {name, BatchResults::Kind::NotStarted, strings_.ReasonNotStarted});
    }
}

BatchResults BatchResultsList::Finish(bool stopped, const std::string& notice) {
    const UiStrings& s = strings_;
    // NotStarted must have run by now: with 1 stored, 1 skipped and 3 not started, the summary
    // says 1 of 5 stored and 2 of 5 done.
    const std::size_t listed = results_.entries.size();
    std::string& summary = results_.summary;
    summary = s.BatchStored + " " + OfText(s, stored_, listed);
    if (stopped) {
        summary += "\r\n" + s.BatchStopped + " " + s.BatchDone + " " + OfText(s, started_, listed);
    }
    if (!notice.empty()) summary += "\r\n\r\n" + notice;
    // A member is not moved implicitly on return; without std::move the entries would be copied.
    return std::move(results_);
}

void BatchResultsList::Add(const std::string& name, BatchResults::Kind kind, std::string text) {
    ++started_;
    results_.entries.push_back({name, kind, std::move(text)});
}

}  // namespace sapwick
