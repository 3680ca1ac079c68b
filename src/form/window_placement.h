#pragma once

namespace tovalin {

// A rectangle in screen pixels: left/top corner plus size. Plain numbers so
// that the front ends with a window of their own, Qt and Win32, share one
// placement rule (the page has no window to place; of the three front ends
// it alone does without).
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a window whose outer rectangle (frame included) is `wanted` should go
// so that no part of it lies outside `available` (the screen's work area, the
// task bar and docks left out). A window that already fits stays where the form
// puts it; one that sticks out moves just enough to come back inside, keeping
// its size. A window larger than the area in a direction is aligned with the
// area's left or top edge, so that its caption and close button, top left and
// top right, stay reachable first.
ScreenRect placeInside(const ScreenRect& wanted, const ScreenRect& available) noexcept;

}  // namespace tovalin
