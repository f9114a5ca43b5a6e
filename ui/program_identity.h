// What the desktop knows the window program by: its name, its desktop entry and its icon.
#pragma once

#include <QIcon>

namespace sapwick {

// Names the application "Sapwick" and ties it to the desktop entry sapwick.desktop (under
// Wayland the entry gives the window its icon and its place in the dock); every window without
// an icon of its own, the notices included, shows ProgramIcon.
void IdentifyProgram();

// The icon theme's "sapwick", as installed with the program; else the icon built into the
// program, so that it has one when it runs from its build folder.
QIcon ProgramIcon();

}  // namespace sapwick
