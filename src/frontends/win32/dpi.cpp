/*
 * Finds a window's dpi, and system metrics for a given dpi, both falling back on the screen's dpi
 * where user32 lacks the per-dpi functions.
 */
#include "frontends/win32/dpi.h"

#include "frontends/win32/handles.h"

namespace tovalin {
namespace {

UINT screenDpi()
{
    const ScreenDc screen(GetDC(nullptr));
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    // The result is never 0, as systemMetric() divides by it.
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

}  // namespace

UINT windowDpi(HWND window)
{
    // Looked up at run time so the program still starts where user32 lacks it.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) {
        // Zero means that the handle was not a valid window; the screen's dpi then serves.
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    return screenDpi();
}

int systemMetric(int index, UINT dpi)
{
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<GetSystemMetricsForDpiFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (forDpi)
        return forDpi(index, dpi);
    // A 17-pixel metric on a 96-dpi screen becomes 34 at 192 dpi.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(screenDpi()));
}

}  // namespace tovalin
