#include "frontends/win32/com.h"

#include <objbase.h>

namespace tovalin {

HMODULE systemLibrary(const wchar_t* name)
{
    if (const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Windows 7 without its 2011 loader update knows no such flag; there the
    // DLLs we ask for (ole32, shell32) are KnownDLLs, which Windows loads
    // from its own folder whatever the search path.
    return GetLastError() == ERROR_INVALID_PARAMETER ? LoadLibraryW(name) : nullptr;
}

ComApartment::~ComApartment()
{
    if (leave_)
        libraryFunction<decltype(&CoUninitialize)>(ole32_, "CoUninitialize")();
}

bool ComApartment::enter()
{
    if (tried_)
        return usable_;
    tried_ = true;
    ole32_ = systemLibrary(L"ole32.dll");
    const auto initialize = libraryFunction<decltype(&CoInitializeEx)>(ole32_, "CoInitializeEx");
    if (!initialize || !libraryFunction<decltype(&CoUninitialize)>(ole32_, "CoUninitialize"))
        return false;
    const HRESULT result = initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // S_FALSE: the caller had entered one already, which still wants its
    // matching CoUninitialize; a multithreaded one serves as well.
    leave_ = SUCCEEDED(result);
    usable_ = leave_ || result == RPC_E_CHANGED_MODE;
    return usable_;
}

HRESULT ComApartment::createInstance(REFCLSID type, REFIID id, void** object)
{
    *object = nullptr;
    if (!enter())
        return E_FAIL;
    const auto create = libraryFunction<decltype(&CoCreateInstance)>(ole32_, "CoCreateInstance");
    return create ? create(type, nullptr, CLSCTX_INPROC_SERVER, id, object) : E_FAIL;
}

}  // namespace tovalin
