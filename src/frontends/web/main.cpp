// Start-up of the page's calculator: the page already shows the form; once
// it is painted, the module takes it over, plays what the user did meanwhile
// and returns; from then on the browser's events drive it, each one through
// handleEvent() below.

#include <memory>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "frontends/web/main_window.h"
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

// The user's events that the loader recorded before the module was ready;
// the loader stops recording as it hands them over.
val takeRecorded()
{
    const val take = val::module_property("takeRecorded");
    return take.isUndefined() ? val::array() : take();
}

void start()
{
    try {
        mainWindow = std::make_unique<tovalin::WebMainWindow>(
            tovalin::processTally(), tovalin::browserNumberFormat(),
            val::module_property("handleEvent"), takeRecorded());
        if (mainWindow->ended())  // closed by a recorded click
            mainWindow.reset();
        // The loader stops watching for a start that failed.
        const val started = val::module_property("started");
        if (!started.isUndefined())
            started();
    } catch (const std::exception& e) {
        startupFailed(e.what());
    } catch (...) {
        startupFailed({});
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(tovalin)
{
    emscripten::function("handleEvent", &handleEvent);
    emscripten::function("start", &start);
}

int main()
{
    // The module takes the form over once the loader has seen it painted.
    const val whenShown = val::module_property("whenShown");
    if (whenShown.isUndefined())
        start();
    else
        whenShown(val::module_property("start"));
    return 0;
}
