// The form's floor: the 84 bare controls of probe_controls.cpp dressed as the
// calculator dresses them at start, each in its own one of the window's fonts
// (WM_SETFONT), the lists with their items and the check boxes with their
// ticks, and nothing else: no handlers, no tally, no screen-reader names and
// no layout pass (the controls keep the form's places and sizes). The fonts,
// items and ticks come from the form description through the window's own
// code (FormFonts, Win32List), so the two cannot dress the form differently.
// No program showing this form in these fonts can do less.
// `BENCH_FLOOR=form bench/win32-startup.sh` compares the calculator with it.

#include <windows.h>

#include <memory>
#include <vector>

#include "bare_control.h"
#include "first_frame.h"
#include "form/inventory.h"
#include "frontends/win32/dpi.h"
#include "frontends/win32/fonts.h"
#include "frontends/win32/win32_controls.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    tovalin::FormFonts fonts(tovalin::kLayoutDpi);
    std::vector<std::unique_ptr<tovalin::Win32List>> lists;
    const HWND window = tovalin::bench::createBareForm(
        instance, [&](HWND hwnd, const tovalin::ControlSpec& control) {
            // Nothing is shown yet, so nothing needs drawing again.
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.get(control)), FALSE);
            if (control.kind == tovalin::ControlKind::DropDownList)
                lists.push_back(std::make_unique<tovalin::Win32List>(hwnd, control));
            if (control.kind == tovalin::ControlKind::CheckBox && control.ticked)
                SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        });
    if (!window)
        tovalin::bench::failBeforeFirstFrame("Windows did not make the window");
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
