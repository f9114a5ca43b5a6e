/*
 * Decides which documents of a batch are refused, why, and which other document is involved.
 * CheckBatch runs three passes of BatchChecks: files given twice, results that would land on an
 * input, and, where the rules ask for it, results that share a picture folder. The passes share
 * rulings_, one entry for each document, and byIdentity_, a sorted index that the first pass
 * builds and the second searches. The overload for planned results wraps its list in
 * PlannedDocuments and goes the same way.
 */
#include "sapwick/pipeline/batch_rules.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "sapwick/pipeline/save_with_images.h"

namespace sapwick {

namespace {

// The checks of a batch, over the identities of its documents.
class BatchChecks {
  public:
    BatchChecks(const BatchDocuments& documents, const BatchRules& rules)
        : documents_(documents), rules_(rules), rulings_(documents.Size()) {}

    // Needs a temporary, since it moves the rulings out. The repeats must come first: FirstWith
    // searches the index they build, and both later passes leave repeated documents out.
    std::vector<BatchRuling> Run() && {
        RefuseRepeatedFiles();
        RefuseResultsOverInputs();
        if (rules_.picturesBesideResults) RefuseSharedPictureFolders();
        return std::move(rulings_);
    }

  private:
    // A document refused beforehand counts as having no identity, so it is neither put into the
    // index nor compared with the others.
    std::optional<FileIdentity> IdentityOf(std::size_t i) const {
        return documents_.Refused(i) ? std::nullopt : documents_.Identity(i);
    }
    bool Known(std::size_t i) const { return IdentityOf(i).has_value(); }
    bool IsRepeat(std::size_t i) const { return rulings_[i].refusal == BatchRefusal::Repeated; }
    bool Open(std::size_t i) const {
        return rulings_[i].refusal == BatchRefusal::None && !documents_.Refused(i);
    }

    void RefuseRepeatedFiles() {
        for (std::uint32_t i = 0; i < documents_.Size(); ++i) {
            if (Known(i)) byIdentity_.push_back(i);
        }
        // Equal identities are ordered by index, so the document given first leads its run and is
        // the one FirstWith finds.
        std::sort(byIdentity_.begin(), byIdentity_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return std::pair(*IdentityOf(a), a) < std::pair(*IdentityOf(b), b);
        });
        for (std::size_t k = 1; k < byIdentity_.size(); ++k) {
            // If documents 0 and 2 are the same file, 2 is refused with 0 as the other, and 0
            // stays open.
            const std::uint32_t first = *FirstWith(*IdentityOf(byIdentity_[k]));
            if (first != byIdentity_[k]) Refuse(byIdentity_[k], BatchRefusal::Repeated, first);
        }
    }

    // Where the file with identity is first given.
    std::optional<std::uint32_t> FirstWith(const FileIdentity& identity) const {
        const auto found = std::lower_bound(
            byIdentity_.begin(), byIdentity_.end(), identity,
            [&](std::uint32_t i, const FileIdentity& id) { return *IdentityOf(i) < id; });
        // lower_bound stops at the first identity not below the one sought, which may be that of a
        // different file.
        if (found == byIdentity_.end() || *IdentityOf(*found) != identity) return std::nullopt;
        return *found;
    }

    void RefuseResultsOverInputs() {
        for (std::uint32_t i = 0; i < documents_.Size(); ++i) {
            if (!Open(i)) continue;
            const std::optional<FileIdentity> target =
                RegularFileIdentity(documents_.ResultPath(i));
            // A result path without an identity can match no input.
            if (!target) continue;
            const std::optional<std::uint32_t> input = FirstWith(*target);
            if (!input) continue;
            // Document i is no repeat here, so FirstWith gives i itself exactly when the result
            // lands on the document's own file. That is refused only if the rules do not let
            // documents be replaced; landing on another input is refused under all rules.
            if (*input != i) {
                Refuse(i, BatchRefusal::OverwritesOther, *input);
            } else if (!rules_.replacesDocuments) {
                Refuse(i, BatchRefusal::ReplacesItself, i);
            }
        }
    }

    void RefuseSharedPictureFolders() {
        // Documents whose folders share a hash are compared by their folders: few, but for real
        // conflicts.
        std::vector<std::pair<std::size_t, std::uint32_t>> byHash;
        // Sorting by hash puts possible conflicts side by side, and only runs of two or more have
        // their folder strings built again. A document refused for its result still takes part, so
        // another one sharing its folder is refused as well.
        for (std::uint32_t i = 0; i < documents_.Size(); ++i) {
            // Files that are not there fail when they are read; a repeat is refused already.
            if (!Known(i) || IsRepeat(i)) continue;
            byHash.emplace_back(std::hash<std::string>()(PictureFolderKey(i)), i);
        }
        std::sort(byHash.begin(), byHash.end());
        for (std::size_t k = 0; k < byHash.size();) {
            std::size_t end = k + 1;
            while (end < byHash.size() && byHash[end].first == byHash[k].first)
                ++end;
            if (end - k > 1) RefuseSameKeys(byHash, k, end);
            k = end;
        }
    }

    void RefuseSameKeys(const std::vector<std::pair<std::size_t, std::uint32_t>>& byHash,
                        std::size_t from, std::size_t to) {
        // Documents with equal hashes may still have different folders, so the run is sorted and
        // split by the folder itself.
        std::vector<std::pair<std::string, std::uint32_t>> keyed;
        for (std::size_t k = from; k < to; ++k)
            keyed.emplace_back(PictureFolderKey(byHash[k].second), byHash[k].second);
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < keyed.size();) {
            std::size_t end = k + 1;
            while (end < keyed.size() && keyed[end].first == keyed[k].first)
                ++end;
            // In a group of two or more each document is refused: the first names the second, the
            // rest name the first. Documents 3, 5 and 8 with one folder get 5, 3 and 3 as their
            // others; a group of one is passed over.
            for (std::size_t m = k; end - k > 1 && m < end; ++m)
                Refuse(keyed[m].second, BatchRefusal::SharesPictureFolder,
                       keyed[m == k ? k + 1 : k].second);
            k = end;
        }
    }

    std::string PictureFolderKey(std::size_t i) const {
        return PictureFolderOf(documents_.ResultPath(i)).string();
    }

    void Refuse(std::uint32_t i, BatchRefusal refusal, std::uint32_t other) {
        BatchRuling& ruling = rulings_[i];
        // An earlier refusal stays, so the order of the passes in Run also ranks the reasons.
        if (ruling.refusal != BatchRefusal::None) return;
        ruling.refusal = refusal;
        ruling.other = other;
    }

    const BatchDocuments& documents_;
    const BatchRules rules_;
    std::vector<BatchRuling> rulings_;
    std::vector<std::uint32_t> byIdentity_;  // the documents that are files, by identity
};

// Presents a list of planned results as BatchDocuments. It refers to the caller's list without
// copying it, so that list must outlive it; identities_ has one entry for each document, in the
// same order.
class PlannedDocuments final : public BatchDocuments {
  public:
    explicit PlannedDocuments(const std::vector<PlannedResult>& documents) : documents_(documents) {
        for (const PlannedResult& document : documents)
            identities_.push_back(RegularFileIdentity(document.document));
    }

    std::size_t Size() const override { return documents_.size(); }
    std::optional<FileIdentity> Identity(std::size_t i) const override { return identities_[i]; }
    std::filesystem::path ResultPath(std::size_t i) const override { return documents_[i].result; }

  private:
    const std::vector<PlannedResult>& documents_;
    std::vector<std::optional<FileIdentity>> identities_;  // asked once: the rules ask often
};

}  // namespace

BatchRules RulesOf(BatchMode mode) {
    BatchRules rules;
    rules.replacesDocuments = mode == BatchMode::ReplaceOriginal;
    rules.picturesBesideResults = mode == BatchMode::OtherFolder;
    return rules;
}

std::vector<BatchRuling> CheckBatch(const BatchDocuments& documents, const BatchRules& rules) {
    return BatchChecks(documents, rules).Run();
}

std::filesystem::path PictureFolderOf(const std::filesystem::path& resultPath) {
    const std::string stem = PictureFolderName(resultPath);
    // Without a picture folder name the result path itself serves as the key, so the document can
    // still be compared.
    return stem.empty() ? resultPath : resultPath.parent_path() / stem;
}

std::vector<BatchRuling> CheckBatch(const std::vector<PlannedResult>& documents,
                                    const BatchRules& rules) {
    return CheckBatch(PlannedDocuments(documents), rules);
}

}  // namespace sapwick
