#include <objbase.h>
#include <windows.h>

#include "frontends/win32/main_window.h"
#include "tally/power_tally.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    // The screen-reader names come from a COM service, and ShellExecuteW may
    // hand the address to a shell extension that uses COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int exitCode = tovalin::runMainWindow(
        [] {
            return std::make_unique<tovalin::Win32MainWindow>(tovalin::processTally(),
                                                              tovalin::systemNumberFormat());
        },
        showCommand);
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
