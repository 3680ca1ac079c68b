#include "form/window_placement.h"

namespace tovalin {
namespace {

// One axis: the start that keeps [start, start + size) inside
// [areaStart, areaStart + areaSize), moving as little as possible.
int placeOnAxis(int start, int size, int areaStart, int areaSize) noexcept
{
    // Compared in long long: a far-off or huge rectangle must not overflow.
    const long long end = static_cast<long long>(start) + size;
    const long long areaEnd = static_cast<long long>(areaStart) + areaSize;
    if (size >= areaSize)
        return areaStart;
    if (start < areaStart)
        return areaStart;
    if (end > areaEnd)
        return static_cast<int>(areaEnd - size);
    return start;
}

}  // namespace

ScreenRect placeInside(const ScreenRect& wanted, const ScreenRect& available) noexcept
{
    return ScreenRect{placeOnAxis(wanted.left, wanted.width, available.left, available.width),
                      placeOnAxis(wanted.top, wanted.height, available.top, available.height),
                      wanted.width, wanted.height};
}

}  // namespace tovalin
