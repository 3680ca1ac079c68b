#pragma once

// Owners of the windows and GDI objects we make: each handle has exactly one
// owner, which gives it back when it goes, however it goes (an exception
// half-way through building the window included). Move-only, null when
// empty, as std::unique_ptr is, which they are: every handle here is a
// pointer type, and a stateless deleter costs nothing beside it.

#include <memory>
#include <type_traits>

#include <windows.h>

namespace tovalin {

namespace handles {

// Calls `give` with the handle; std::unique_ptr never calls it with null.
template <auto give> struct GiveBack {
    template <typename Handle> void operator()(Handle handle) const { give(handle); }
};

inline void deleteObject(HGDIOBJ object) { DeleteObject(object); }
inline void deleteDc(HDC dc) { DeleteDC(dc); }
inline void releaseScreenDc(HDC dc) { ReleaseDC(nullptr, dc); }

// The main window's procedure finds its object in GWLP_USERDATA. A window
// destroyed by its owner is cut loose from that object first: the owner is
// going or was never finished, so the messages of the destruction take the
// default path and none reaches the object, nor ends the message loop as
// the user's close does.
inline void destroyDetached(HWND window)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

template <typename Handle, auto give>
using Owner = std::unique_ptr<std::remove_pointer_t<Handle>, GiveBack<give>>;

}  // namespace handles

// A font, brush or other GDI object of ours (never a stock object, nor a
// system colour's brush, which belong to Windows).
template <typename Object> using OwnedGdiObject = handles::Owner<Object, handles::deleteObject>;
using OwnedFont = OwnedGdiObject<HFONT>;
// A memory DC (CreateCompatibleDC).
using OwnedMemoryDc = handles::Owner<HDC, handles::deleteDc>;
// The screen's DC (GetDC(nullptr)).
using ScreenDc = handles::Owner<HDC, handles::releaseScreenDc>;
// The main window, destroyed detached from its object (see destroyDetached).
using OwnedWindow = handles::Owner<HWND, handles::destroyDetached>;

}  // namespace tovalin
