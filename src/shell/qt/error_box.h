#pragma once

#include <functional>

class QString;
class QWidget;

namespace tovalin {

// The one error display of the program: a message box with a stop icon and
// an OK button, titled with the application name.
void showErrorBox(const QString& message, QWidget* parent = nullptr);

// Runs `body`; an exception escaping it is shown in the error box. Returns
// false when that happened, so a caller that cannot carry on can fail.
bool runGuarded(const std::function<void()>& body, QWidget* parent = nullptr);

}  // namespace tovalin
