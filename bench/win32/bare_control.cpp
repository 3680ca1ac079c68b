/*
 * Makes the floor window, then walks the form inventory once, creating a child per entry and
 * passing it to the caller's hook before the next. A child that cannot be created is skipped.
 */
#include "bare_control.h"

#include <commctrl.h>

#include "first_frame.h"
#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin::bench {

HWND createBareForm(HINSTANCE instance, const std::function<void(HWND, const ControlSpec&)>& dress)
{
    // The common controls of the manifest, as the calculator loads them.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const HWND window = createFloorWindow(instance);
    if (!window)
        return nullptr;
    int id = 100;
    for (const ControlSpec& control : formInventory()) {
        const NativeControl native = nativeControl(control);
        // A combo box's creation height includes its dropped list: 20 high with 8 rows gives 20 +
        // 8 * 20 = 180.
        int height = control.height;
        if (control.kind == ControlKind::DropDownList)
            height += control.visibleRows * control.height;  // room for the open list
        // For a child window the menu argument is its control id.
        const HWND hwnd =
            CreateWindowExW(native.exStyle, native.windowClass, widen(control.caption).c_str(),
                            native.style, control.left, control.top, control.width, height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        if (hwnd && dress)
            dress(hwnd, control);
    }
    return window;
}

}  // namespace tovalin::bench
