// Start-up of the page's calculator: the module's main() builds the form
// into the page and returns; from then on the browser's events drive it,
// each one through handleEvent() below.

#include <memory>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "shell/web/main_window.h"
#include "tally/power_tally.h"

using emscripten::val;

namespace {

std::unique_ptr<tovalin::WebMainWindow> mainWindow;

void handleEvent(val event)
{
    if (!mainWindow)
        return;
    mainWindow->handle(event);
    if (mainWindow->ended())
        mainWindow.reset();
}

// The loader's start-up failure page, with what went wrong.
void startupFailed(const std::string& detail)
{
    mainWindow.reset();
    const val fail = val::module_property("startupFailed");
    if (!fail.isUndefined())
        fail(detail);
}

}  // namespace

EMSCRIPTEN_BINDINGS(tovalin) { emscripten::function("handleEvent", &handleEvent); }

int main()
{
    try {
        mainWindow = std::make_unique<tovalin::WebMainWindow>(tovalin::processTally(),
                                                              tovalin::browserNumberFormat(),
                                                              val::module_property("handleEvent"));
    } catch (const std::exception& e) {
        startupFailed(e.what());
    } catch (...) {
        startupFailed({});
    }
    return 0;
}
