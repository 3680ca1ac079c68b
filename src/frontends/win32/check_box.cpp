/*
 * Asks the native button for its state each time; an indeterminate box counts as unticked.
 */
#include "frontends/win32/win32_controls.h"

namespace tovalin {

bool Win32CheckBox::ticked() const
{
    return SendMessageW(button_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace tovalin
