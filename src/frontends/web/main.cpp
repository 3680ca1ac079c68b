// Start-up of the page's calculator: the page already shows the form; once
// it is painted, the module takes it over in short steps, plays what the
// user did meanwhile and returns; from then on the browser's events drive it, each one through
// handleEvent() below.

#include <memory>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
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

// What the user has done on the form so far, as the loader recorded it.
val recordedSoFar()
{
    const val recorded = val::module_property("recorded");
    return recorded.isUndefined() ? val::array() : recorded();
}

// The same, handed over: the loader stops recording, and the module's own
// listeners hear what follows.
val takeRecorded()
{
    const val take = val::module_property("takeRecorded");
    return take.isUndefined() ? val::array() : take();
}

// How long one call of start() may go on: it takes the next piece of the
// start only where that piece, judged by the one before, ends within this.
// Lighthouse's low-tier phone is this machine's trace slowed eight to twelve
// times, and a real one is as slow: a task of 6 ms on a computer is a
// phone's 50, and a call there takes a piece or two. The form is written to
// only in the last step, so the browser has no frame to render between two
// calls, and the tasks cost a computer hardly more than one would.
constexpr double kStepMs = 6;

// One step of the start; the loader calls it again, in a task of its own,
// until it says it is done. The loader records what the user does until the
// last step.
// Out of line: its catch is one of the few the build keeps (CMakeLists.txt).
[[gnu::noinline]] bool start()
{
    try {
        const double began = emscripten_get_now();
        double last = 0;  // how long the last piece took
        const auto roomFor = [&] { return emscripten_get_now() - began + last <= kStepMs; };
        if (!mainWindow) {
            mainWindow = std::make_unique<tovalin::WebMainWindow>(
                tovalin::processTally(), val::module_property("handleEvent"));
        }
        if (!mainWindow->prepared()) {
            const val recorded = recordedSoFar();
            do {
                const double pieceBegan = emscripten_get_now();
                mainWindow->prepareSome(recorded);
                last = emscripten_get_now() - pieceBegan;
            } while (!mainWindow->prepared() && roomFor());
            if (!mainWindow->prepared() || !roomFor())
                return false;
        }
        mainWindow->finishStart(takeRecorded());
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
    return true;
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
    if (whenShown.isUndefined()) {
        while (!start()) { }
    } else
        whenShown(val::module_property("start"));
    return 0;
}
