#pragma once

#include <functional>
#include <memory>

class QString;
class QWidget;

namespace tovalin {

// The one error display of the program: a message box with a stop icon and
// an OK button, titled with the application name.
void showErrorBox(const QString& message, QWidget* parent = nullptr);

// Runs `body`; an exception escaping it is shown in the error box. Returns
// false when that happened, so a caller that cannot carry on can fail.
bool runGuarded(const std::function<void()>& body, QWidget* parent = nullptr);

// Start-up and the event loop: makes the main window, shows it and runs the
// loop until it closes. An exception escaping either shows the error box and
// makes the exit code 1, so a failed run never reports success.
int runMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeWindow);

}  // namespace tovalin
