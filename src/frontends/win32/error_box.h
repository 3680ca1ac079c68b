#pragma once

#include <functional>
#include <string>

#include <windows.h>

namespace tovalin {

// The one error display of the program: MessageBoxW with a stop icon and an
// OK button, titled with the executable's name as Windows' own boxes are.
void showErrorBox(HWND owner, const std::wstring& message);

// What showErrorBox() calls. Tests put a recorder here, since a real message
// box would wait for a click that never comes. Returns the previous one.
using ErrorBoxFunction = void (*)(HWND owner, const std::wstring& message);
ErrorBoxFunction setErrorBoxFunction(ErrorBoxFunction box);

// Runs `body`; an exception escaping it is shown in the error box. Returns
// false when that happened, so a caller that cannot carry on can fail.
bool runGuarded(const std::function<void()>& body, HWND owner = nullptr);

}  // namespace tovalin
