/*
 * Works out where a document's result goes for each batch mode: beside the source, with or without
 * a prefix, or in the output folder.
 */
#include "sapwick/pipeline/batch_result_path.h"

namespace sapwick {

std::filesystem::path BatchResultPath(BatchMode mode, const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& outputFolder,
                                      const std::string& name) {
    switch (mode) {
        case BatchMode::ReplaceOriginal:
            return sourceFolder / name;
        case BatchMode::PrefixOpt:
            return sourceFolder / (kResultPrefix + name);
        case BatchMode::OtherFolder:
            return outputFolder / name;
        // No path follows from this mode, so the caller gets an empty one.
        case BatchMode::AskEachFile:
            break;
    }
    return {};
}

}  // namespace sapwick
