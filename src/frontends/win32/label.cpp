#include "frontends/win32/win32_controls.h"

namespace tovalin {

void Win32Label::setEnabled(bool enabled)
{
    EnableWindow(label_, enabled);
    InvalidateRect(label_, nullptr, TRUE);
}

}  // namespace tovalin
