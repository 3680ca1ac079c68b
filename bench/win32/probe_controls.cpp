// A second floor, for finding out where the calculator's start-up goes: the
// empty window plus one bare native control per control of the form, of the
// calculator's window classes and styles, at the form's places, with their
// captions, and nothing else: no fonts, no list items, no second layout
// pass, no handlers. Every native control is a window of its own, so this is
// the least a window of the calculator's 84 controls can cost.
// `BENCH_FLOOR=controls bench/win32-startup.sh` compares the calculator with it.

#include <windows.h>

#include <commctrl.h>

#include "first_frame.h"
#include "form/inventory.h"
#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace {

void createControl(HWND parent, HINSTANCE instance, const tovalin::ControlSpec& control, int id)
{
    const tovalin::NativeControl native = tovalin::nativeControl(control);
    int height = control.height;
    if (control.kind == tovalin::ControlKind::DropDownList)
        height += control.visibleRows * control.height;  // room for the open list
    CreateWindowExW(native.exStyle, native.windowClass, tovalin::widen(control.caption).c_str(),
                    native.style, control.left, control.top, control.width, height, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The common controls of the manifest, as the calculator loads them.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const HWND window = tovalin::bench::createFloorWindow(instance);
    if (!window)
        return 1;
    int id = 100;
    for (const tovalin::ControlSpec& control : tovalin::formInventory())
        createControl(window, instance, control, id++);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
