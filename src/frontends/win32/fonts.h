#pragma once

#include <map>
#include <tuple>

#include <windows.h>

#include "form/inventory.h"
#include "frontends/win32/handles.h"

namespace tovalin {

// The window's fonts at one dpi: one per look of the form's controls (point
// size, bold, underline), made when a control first asks for it and shared by
// every control with that look. The start-up benchmark's form floor dresses
// its controls with these too, so the two cannot wear different fonts.
class FormFonts {
public:
    explicit FormFonts(UINT dpi)
        : dpi_(dpi)
    {
    }

    UINT dpi() const { return dpi_; }
    // Throws std::runtime_error when Windows cannot make the font.
    HFONT get(const ControlSpec& control);

private:
    UINT dpi_;
    std::map<std::tuple<int, bool, bool>, OwnedFont> byLook_;
};

}  // namespace tovalin
