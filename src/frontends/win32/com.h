#pragma once

// COM and the shell, loaded when first needed rather than imported. Both are
// wanted only after the window is up (the screen-reader names, the credit
// link), and importing them costs every start: ole32 and shell32 bring in a
// dozen DLLs and more than a megabyte before wWinMain.

#include <windows.h>

namespace tovalin {

// A DLL of Windows' own, from the system folder and never from beside the
// program (a DLL planted there must not be loaded). Null when it is missing.
HMODULE systemLibrary(const wchar_t* name);

// A function of `module` by name; null when either is missing.
template <typename Function> Function libraryFunction(HMODULE module, const char* name)
{
    return module
        ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
        : nullptr;
}

// COM on the thread that owns the window, entered the first time something
// needs it and left when this goes: a single-threaded apartment, as the
// annotation service and the shell's extensions expect.
class ComApartment {
public:
    ComApartment() = default;
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // True when COM can be used on this thread: entered here, or already
    // entered by the caller in either kind of apartment.
    bool enter();
    // CoCreateInstance for an in-process server; E_FAIL without COM.
    HRESULT createInstance(REFCLSID type, REFIID id, void** object);

private:
    bool tried_ = false;
    bool usable_ = false;
    bool leave_ = false;  // CoUninitialize when this goes
    HMODULE ole32_ = nullptr;
};

}  // namespace tovalin
