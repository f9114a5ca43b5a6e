// libFuzzer target: any bytes through the optimizer at all three levels, as a single document
// and as an OtherFolder batch document (with a copier that records instead of copying).
#include <cstddef>
#include <cstdint>
#include <string>

#include "optimizer.h"

namespace {

class FuzzWindow final : public sapwick::EngineWindow {
  public:
    explicit FuzzWindow(int levelItem) : levelItem_(levelItem) {}
    bool IsChecked(int item) const override {
        return item == levelItem_ || item == sapwick::menu_item::kOtherFolder;
    }
    void SetProgress(int position) override { last_ = position; }
    void ShowNotice(sapwick::EngineNotice) override {}

  private:
    int levelItem_;
    int last_ = 0;
};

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
    for (const int level : {sapwick::menu_item::kMaximum, sapwick::menu_item::kApproximate,
                            sapwick::menu_item::kClean}) {
        FuzzWindow window(level);
        sapwick::TagCounters counters;
        std::string text = input;
        sapwick::OptimizeDocument(window, counters, sapwick::BatchContext{}, text, "");
        sapwick::BatchContext batch{false, true, &copier};
        text = input;
        sapwick::OptimizeDocument(window, counters, batch, text, "doc.htm");
    }
    return 0;
}
