// The least a module on this page can do: an Emscripten module with the
// page's own glue to JavaScript (js_value.h), linked as the calculator's is
// and started by the same loader, that says the page is ready as soon as the
// loader has seen the form painted, and takes nothing over.
// bench/web-startup.sh loads it in place of the calculator's module, so that
// what the calculator's own start costs stands apart from what any such
// module costs.

#include <emscripten/emscripten.h>

#include "frontends/web/js_value.h"

using val = tovalin::JsValue;

// clang-format off
EM_JS(int, js_start_step, (), {
    return jsKeep(function () { return !!Module["_tovalin_start"](); });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE int tovalin_start()
{
    val::global("document")["documentElement"].call<void>("setAttribute", "data-tovalin", "ready");
    const val started = val::module_property("started");
    if (!started.isUndefined())
        started();
    return 1;
}

int main()
{
    val::module_property("whenShown")(val::adopt(js_start_step()));
    return 0;
}
