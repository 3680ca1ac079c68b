// A second floor, for finding out where the calculator's start-up goes: the
// empty window plus one bare native control per control of the form, of the
// calculator's window classes and styles, at the form's places, with their
// captions, and nothing else: no fonts, no list items, no second layout
// pass, no handlers. Every native control is a window of its own, so this is
// the least a window of the calculator's 84 controls can cost.
// `BENCH_FLOOR=controls bench/win32-startup.sh` compares the calculator with it.

#include <windows.h>

#include "bare_control.h"
#include "first_frame.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    const HWND window = tovalin::bench::createBareForm(instance);
    if (!window)
        tovalin::bench::failBeforeFirstFrame("Windows did not make the window");
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
