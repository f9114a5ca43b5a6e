// libFuzzer target: any bytes through the optimizer at all three levels, as a single document
// and as a batch document whose pictures are copied (by a copier that counts instead of copying).
#include <cstddef>
#include <cstdint>
#include <string>

#include "sapwick/optimizer.h"

namespace {

class CountingCopier final : public sapwick::PictureCopier {
  public:
    std::string CopyBatchPicture(const sapwick::BatchPicture& picture) override {
        ++copies_;
        return std::string(picture.stem);
    }

  private:
    int copies_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CountingCopier copier;
    int lastProgress = 0;
    for (const sapwick::FormattingLevel level :
         {sapwick::FormattingLevel::Maximum, sapwick::FormattingLevel::Approximate,
          sapwick::FormattingLevel::Clean}) {
        sapwick::OptimizeOptions options;
        options.level = level;
        options.progress = [&lastProgress](int position) { lastProgress = position; };
        std::string text = input;
        sapwick::OptimizeDocument(text, options);
        options.pictures = sapwick::PictureStorage::BatchCopy(copier, "doc.htm");
        text = input;
        sapwick::OptimizeDocument(text, options);
    }
    return 0;
}
