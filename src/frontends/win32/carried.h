#pragma once

// Windows' messages carry handles and pointers in their integer parameters
// (WPARAM, LPARAM, LRESULT, a window's LONG_PTR), and a few integers go
// where a handle does (a child's id as its HMENU, a system colour as a
// brush): the one cast from integer to pointer is here. And Windows' BOOL
// is an int, made from a bool here and compared with FALSE where read.

#include <windows.h>

namespace tovalin {

// The handle or pointer that `value` carries, as the message's contract says.
template <typename Pointer, typename Integer> Pointer carried(Integer value)
{
    // Windows hands it over as an integer, so no other cast can take it out.
    return reinterpret_cast<Pointer>(value);  // NOLINT(performance-no-int-to-ptr)
}

inline BOOL winBool(bool value) { return value ? TRUE : FALSE; }

}  // namespace tovalin
