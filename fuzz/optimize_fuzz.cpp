// libFuzzer target: any bytes through the optimizer at all three levels, as a single document
// and as a batch document whose pictures are copied (by a copier that records instead of
// copying). Each run is compared with the engine's unfused form, which walks the text once for
// every rule: any difference in the bytes, the counters or the pictures copied is a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sapwick/optimizer.h"
#include "unfused/unfused.h"

namespace {

class RecordingCopier final : public sapwick::PictureCopier {
  public:
    std::string CopyBatchPicture(const sapwick::BatchPicture& picture) override {
        copies.append(picture.folderPart).append("/").append(picture.imageName).append("\n");
        return std::string(picture.stem);
    }
    void LeaveBatchPicture(const sapwick::BatchPicture& picture) override {
        left.append(picture.folderPart).append("/").append(picture.imageName).append("\n");
    }
    std::string copies;
    std::string left;
};

struct Run {
    std::string text;
    sapwick::OptimizeResult result;
    std::vector<int> progress;
    std::string copies;
    std::string left;
};

template <typename Optimize>
Run RunEngine(Optimize optimize, const std::string& input, sapwick::FormattingLevel level,
              bool batch) {
    Run run;
    RecordingCopier copier;
    sapwick::OptimizeOptions options;
    options.level = level;
    options.progress = [&run](int position) { run.progress.push_back(position); };
    if (batch) options.pictures = sapwick::PictureStorage::BatchCopy(copier, "doc.htm");
    run.text = input;
    run.result = optimize(run.text, options);
    run.copies = copier.copies;
    run.left = copier.left;
    return run;
}

bool Same(const Run& a, const Run& b) {
    return a.text == b.text && a.result.status == b.result.status &&
           a.result.tagsBefore == b.result.tagsBefore && a.result.tagsAfter == b.result.tagsAfter &&
           a.progress == b.progress && a.copies == b.copies && a.left == b.left;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const sapwick::FormattingLevel level :
         {sapwick::FormattingLevel::Maximum, sapwick::FormattingLevel::Approximate,
          sapwick::FormattingLevel::Clean}) {
        for (const bool batch : {false, true}) {
            const Run fused = RunEngine(sapwick::OptimizeDocument, input, level, batch);
            const Run unfused = RunEngine(sapwick::unfused::OptimizeDocument, input, level, batch);
            if (!Same(fused, unfused)) std::abort();
        }
    }
    return 0;
}
