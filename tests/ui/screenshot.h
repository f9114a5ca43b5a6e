// Screenshots of windows under test, written to build/screenshots/NAME.png and checked: the file
// reads back as the very picture grabbed, it is not of one colour, and every caption widget
// named is drawn in it where it stands.
#pragma once

#include <QImage>
#include <string>
#include <vector>

class QWidget;

namespace sapwick::testing {

// Grabs window, saves it and checks it as above. captions are widgets inside window (labels,
// buttons, the menu bar, status panels) whose texts the caller checks at the time of the grab.
QImage SaveScreenshot(QWidget& window, const std::string& name,
                      const std::vector<QWidget*>& captions);

}  // namespace sapwick::testing
