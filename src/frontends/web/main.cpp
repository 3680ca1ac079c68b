// Start-up of the page's calculator: the page already shows the form; once
// it is painted, the module takes it over in short steps, plays what the
// user did meanwhile and returns; from then on the browser's events drive it, each one through
// handleEvent() below.

#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "frontends/web/js_value.h"
#include "frontends/web/main_window.h"
#include "tally/power_tally.h"

using val = tovalin::JsValue;

namespace {

std::unique_ptr<tovalin::WebMainWindow> mainWindow;

// (JavaScript, which clang-format would take apart as C++.)
// clang-format off
// One step of the start as the loader calls it, which wants false for "not
// yet"; and the one listener of every event, the same function each time,
// so that it can be removed as it was added.
EM_JS(int, js_start_step, (), {
    return jsKeep(function () { return !!Module["_tovalin_start"](); });
});
EM_JS(int, js_event_listener, (), {
    return jsKeep(function (event) { Module["_tovalin_handle_event"](jsKeep(event)); });
});
// clang-format on

val startStep() { return val::adopt(js_start_step()); }
val eventListener() { return val::adopt(js_event_listener()); }

void handleEvent(const val& event)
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
        // The clock is read once a piece: each piece ends where the next begins.
        const double began = emscripten_get_now();
        double now = began;
        double last = 0;  // how long the last piece took
        const auto roomFor = [&] { return now - began + last <= kStepMs; };
        if (!mainWindow) {
            mainWindow =
                std::make_unique<tovalin::WebMainWindow>(tovalin::processTally(), eventListener());
        }
        if (!mainWindow->prepared()) {
            const val recorded = recordedSoFar();
            do {
                const double pieceBegan = now;
                mainWindow->prepareSome(recorded);
                now = emscripten_get_now();
                last = now - pieceBegan;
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

// What JavaScript calls: the loader's steps of the start, and the listener
// with each event the module listens to, handed over as a value of the glue.
extern "C" {
EMSCRIPTEN_KEEPALIVE int tovalin_start() { return start() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tovalin_handle_event(int event) { handleEvent(val::adopt(event)); }
}

int main()
{
    // The module takes the form over once the loader has seen it painted.
    const val whenShown = val::module_property("whenShown");
    if (whenShown.isUndefined()) {
        while (!start()) { }
    } else
        whenShown(startStep());
    return 0;
}
