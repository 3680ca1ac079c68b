#include "frontends/win32/error_box.h"

#include <exception>

#include "frontends/win32/text.h"

namespace tovalin {
namespace {

// What Windows' own error boxes say in their title: the program's file name.
std::wstring programName()
{
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

void messageBox(HWND owner, const std::wstring& message)
{
    MessageBoxW(owner, message.c_str(), programName().c_str(), MB_ICONSTOP | MB_OK);
}

ErrorBoxFunction errorBox = messageBox;

}  // namespace

void showErrorBox(HWND owner, const std::wstring& message) { errorBox(owner, message); }

ErrorBoxFunction setErrorBoxFunction(ErrorBoxFunction box)
{
    const ErrorBoxFunction previous = errorBox;
    errorBox = box ? box : messageBox;
    return previous;
}

bool runGuarded(const std::function<void()>& body, HWND owner)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        showErrorBox(owner, widen(e.what()));
    } catch (...) {
        // Anything that is not an exception object has no message to show.
        showErrorBox(owner, std::wstring());
    }
    return false;
}

}  // namespace tovalin
