#include "first_frame.h"

namespace tovalin::bench {

void quitAtFirstFrame(HWND window)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            ExitProcess(1);  // gone before its first frame
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // A window that never became visible has no frame to wait for.
    if (!IsWindowVisible(window))
        ExitProcess(1);
    GdiFlush();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "frame\n", 6, &written, nullptr);
    ExitProcess(0);
}

}  // namespace tovalin::bench
