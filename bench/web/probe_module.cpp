// The least a module on this page can do: an Emscripten module with embind,
// linked as the calculator's is and started by the same loader, that says
// the page is ready as soon as the loader has seen the form painted, and
// takes nothing over. bench/web-startup.sh loads it in place of the
// calculator's module, so that what the calculator's own start costs stands
// apart from what any such module costs.

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

void start()
{
    val::global("document")["documentElement"].call<void>("setAttribute", val("data-tovalin"),
                                                          val("ready"));
    const val started = val::module_property("started");
    if (!started.isUndefined())
        started();
}

}  // namespace

EMSCRIPTEN_BINDINGS(probe) { emscripten::function("start", &start); }

int main()
{
    val::module_property("whenShown")(val::module_property("start"));
    return 0;
}
