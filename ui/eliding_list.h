// A list of file names of any length: each entry is as wide as the list and a longer name is
// shown with its middle left out, so that two long names that differ only at their ends are
// told apart without scrolling or hovering. The whole name is the entry's tooltip.
#pragma once

class QListWidget;

namespace sapwick {

void ElideEntriesInTheMiddle(QListWidget& list);

}  // namespace sapwick
