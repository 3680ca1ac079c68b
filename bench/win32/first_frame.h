#pragma once

#include <windows.h>

namespace tovalin::bench {

// The floors' top-level window: the calculator's class style, title, place
// and size, with the default window procedure. Null if it cannot be made.
HWND createFloorWindow(HINSTANCE instance);

// Takes over the message loop of a window that has just been shown and ends
// the process at its first complete frame, having written one line
// ("frame") to stdout. The runner stops its clock when it reads that line.
//
// The frame is complete when the thread first finds its queue empty: a
// message peek makes WM_PAINT for any window still needing paint, so by then
// the window and every child control have painted, and Wine pushes window
// surfaces to the X server whenever a peek finds nothing to do. Tearing down
// is no part of start-up, so the process ends at once.
[[noreturn]] void quitAtFirstFrame(HWND window);

// Ends the process with exit code 1, having said why on stderr: the runner
// sees only the code, and a probe that fails once in hundreds of starts
// should say which of its ways it failed.
[[noreturn]] void failBeforeFirstFrame(const char* why);

}  // namespace tovalin::bench
