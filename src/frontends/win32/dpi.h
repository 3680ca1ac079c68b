#pragma once

#include <windows.h>

namespace tovalin {

// The form is laid out at 96 dots per inch; with per-monitor awareness every
// place, size and font is scaled to the dpi of the monitor the window is on.
inline constexpr UINT kLayoutDpi = 96;

inline int scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

// GetDpiForWindow where Windows has it (10, version 1607 on), else the
// screen's dpi, which older Windows uses for every monitor.
UINT windowDpi(HWND window);

// A system metric (such as SM_CXVSCROLL) at that dpi: GetSystemMetricsForDpi
// where Windows has it, else the system's value scaled from the screen's dpi.
int systemMetric(int index, UINT dpi);

}  // namespace tovalin
