// The calculator's own start-up, as src/frontends/win32/main.cpp and
// runMainWindow() do it, ending at the first complete frame instead of
// running the message loop (which names the controls once there).

#include <windows.h>

#include "first_frame.h"
#include "frontends/win32/main_window.h"
#include "tally/power_tally.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    tovalin::Win32MainWindow window(tovalin::processTally(), tovalin::systemNumberFormat());
    window.show(showCommand);
    tovalin::bench::quitAtFirstFrame(window.hwnd());
}
