#pragma once

#include <functional>

#include <windows.h>

#include "form/inventory.h"

namespace tovalin::bench {

// The floors' window (createFloorWindow()) with one bare native control per
// control of the form, in the form's order: of the calculator's window class
// and styles, at the form's place, with its caption, a list with room below
// it for its open list. Each is handed to `dress`, if any, as it is made.
// Null if the window cannot be made.
HWND createBareForm(HINSTANCE instance,
                    const std::function<void(HWND, const ControlSpec&)>& dress = {});

}  // namespace tovalin::bench
