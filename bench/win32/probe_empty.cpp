// The floor: an empty window of the calculator's class style, title, place
// and size, the least a Win32 window program can do. Only the window's
// description is linked in; none of the calculator runs.

#include <windows.h>

#include <string>

#include "first_frame.h"
#include "shell/inventory.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    const tovalin::WindowSpec& layout = tovalin::mainWindowSpec();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TForm1";
    if (!RegisterClassExW(&wc))
        return 1;
    // The caption is ASCII, so a plain widening is exact.
    const std::wstring caption(layout.caption.begin(), layout.caption.end());
    const HWND window = CreateWindowExW(0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                        layout.left, layout.top, layout.outerWidth, layout.outerHeight, nullptr,
                                        nullptr, instance, nullptr);
    if (!window)
        return 1;
    // As the calculator's window shows itself: paint at once, not later.
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
