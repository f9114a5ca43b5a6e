/*
 * Grabs a window as an image, writes it as a PNG under the build folder and checks the result with
 * gtest expectations. SaveScreenshot compares the file read back with the grab, looks for a second
 * colour, then hands each caption to ExpectDrawnIn. That function renders the caption alone and
 * looks for its pixels in the window's image, taking the colour found by MostCommonColour as the
 * background. The checks record failures without ending the function, so the image is returned
 * after a failed expectation too.
 */
#include "screenshot.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <map>

namespace sapwick::testing {

namespace {

QRgb MostCommonColour(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb common = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        // The strict comparison settles a tie for the lowest colour value, since the map runs in
        // ascending order: counts of 5, 9 and 9 give the second colour. An image without pixels
        // gives 0.
        if (count > most) std::tie(common, most) = std::tie(colour, count);
    }
    return common;
}

// The pixels of the widget's own rendering that differ from its background (its text, its
// frame) must be found in the screenshot at the widget's place.
void ExpectDrawnIn(const QImage& shot, const QWidget& window, QWidget& caption) {
    const QImage own = caption.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = caption.mapTo(&window, QPoint(0, 0));
    const QRgb background = MostCommonColour(own);
    int ink = 0;
    int found = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            if (own.pixel(x, y) == background) continue;
            ++ink;
            const QPoint at = origin + QPoint(x, y);
            // A pixel that falls outside the window's image still counts as ink, so a caption that
            // is cut off lowers the share found.
            if (shot.valid(at) && shot.pixel(at) == own.pixel(x, y)) ++found;
        }
    }
    const std::string name = std::string(caption.metaObject()->className()) + " \"" +
                             caption.property("text").toString().toStdString() + "\"";
    // With no ink the next check would pass as 0 >= 0, so an empty caption has to fail here. With
    // 200 ink pixels the next check needs at least 180 found.
    EXPECT_GT(ink, 0) << name << " draws nothing";
    // Edges of antialiased text may blend with a different background behind the widget.
    EXPECT_GE(found * 10, ink * 9) << name << " is not shown where it stands in the screenshot";
}

}  // namespace

QImage SaveScreenshot(QWidget& window, const std::string& name,
                      const std::vector<QWidget*>& captions) {
    QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::filesystem::path folder = std::filesystem::path(SAPWICK_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const QString file = QString::fromStdString((folder / (name + ".png")).string());
    EXPECT_TRUE(shot.save(file, "PNG")) << "cannot write " << file.toStdString();

    EXPECT_GT(std::filesystem::file_size(file.toStdString()), 0u);
    // QImage equality also compares the formats, and a PNG may load in another one, so both sides
    // are brought to RGB32.
    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, shot) << file.toStdString() << " does not hold the window's picture";
    EXPECT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), window.size());
    const QRgb first = shot.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < shot.height() && !varied; ++y) {
        for (int x = 0; x < shot.width() && !varied; ++x)
            varied = shot.pixel(x, y) != first;
    }
    EXPECT_TRUE(varied) << file.toStdString() << " is of one colour";
    for (QWidget* caption : captions) {
        EXPECT_TRUE(caption->isVisibleTo(&window));
        ExpectDrawnIn(shot, window, *caption);
    }
    return shot;
}

}  // namespace sapwick::testing
