/*
 * Makes the plain top-level window and, once it is shown, pumps messages until the queue is empty,
 * then ends the process. Success writes to stdout and exits 0; failure writes to stderr and exits
 * 1.
 */
#include "first_frame.h"

#include <cstring>
#include <string>

#include "form/inventory.h"

namespace tovalin::bench {

HWND createFloorWindow(HINSTANCE instance)
{
    const WindowSpec& layout = mainWindowSpec();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TForm1";
    // A second call for the same instance fails here, as the class name is taken.
    if (!RegisterClassExW(&wc))
        return nullptr;
    // The caption is ASCII, so a plain widening is exact.
    const std::wstring caption(layout.caption.begin(), layout.caption.end());
    // Created hidden: the caller must show it before quitAtFirstFrame, which fails on an invisible
    // window.
    return CreateWindowExW(
        0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left,
        layout.top, layout.outerWidth, layout.outerHeight, nullptr, nullptr, instance, nullptr);
}

void quitAtFirstFrame(HWND window)
{
    MSG msg;
    // The null filter also takes the children's messages and WM_QUIT, which belongs to no window.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            failBeforeFirstFrame("the window was gone before its first frame");
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // A window that never became visible has no frame to wait for.
    if (!IsWindowVisible(window))
        failBeforeFirstFrame("the window never became visible");
    // GDI can batch drawing calls, so they are flushed before the line that stops the clock.
    GdiFlush();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "frame\n", 6, &written, nullptr);
    ExitProcess(0);
}

void failBeforeFirstFrame(const char* why)
{
    DWORD written = 0;
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    WriteFile(err, why, static_cast<DWORD>(std::strlen(why)), &written, nullptr);
    WriteFile(err, "\n", 1, &written, nullptr);
    ExitProcess(1);
}

}  // namespace tovalin::bench
