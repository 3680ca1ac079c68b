#include <windows.h>

#include "frontends/win32/main_window.h"
#include "tally/power_tally.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nShowCmd)
{
    // COM is entered by the window when it first needs it (for the
    // screen-reader names, after the first frame, and for the credit link).
    return tovalin::runMainWindow(
        [] {
            return std::make_unique<tovalin::Win32MainWindow>(tovalin::processTally(),
                                                              tovalin::systemNumberFormat());
        },
        nShowCmd);
}
