/*
 * Enables or disables the native label, then has it repainted, background included.
 */
#include "frontends/win32/carried.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

void Win32Label::setEnabled(bool enabled)
{
    EnableWindow(label_, winBool(enabled));
    InvalidateRect(label_, nullptr, TRUE);
}

}  // namespace tovalin
