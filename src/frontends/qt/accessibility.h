#pragma once

namespace tovalin {

// Installs, once per process, the accessible interfaces that make the window
// read well to a screen reader beyond Qt's defaults:
// - the main window is a window (a frame), not a generic container;
// - a list box always says its row and role as its name ("CPU 系列") and its
//   current item as its value (its text), where Qt's own combo box interface
//   on Linux would give the current item as the name and drop ours;
// - a check box's toggle action is a click, so its row follows it.
void installAccessibleInterfaces();

}  // namespace tovalin
