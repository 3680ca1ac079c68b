// The floor: an empty window of the calculator's class style, title, place
// and size, the least a Win32 window program can do. Only the window's
// description is linked in; none of the calculator runs.

#include <windows.h>

#include "first_frame.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    const HWND window = tovalin::bench::createFloorWindow(instance);
    if (!window)
        tovalin::bench::failBeforeFirstFrame("Windows did not make the window");
    // As the calculator's window shows itself: paint at once, not later.
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
