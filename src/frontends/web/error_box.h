#pragma once

#include <functional>
#include <string_view>

namespace tovalin {

// The one error display of the page: the modal <dialog> ErrorBox of
// index.html, with a stop icon, the message and one button.
void showErrorBox(std::string_view message);

// Runs `body`; an exception escaping it is shown in the error dialog.
// Returns false when that happened.
bool runGuarded(const std::function<void()>& body);

}  // namespace tovalin
