/*
 * Shows an error's message in the page's modal dialog, and runs a callback so that an exception it
 * throws becomes such a message and a false result.
 */
#include "frontends/web/error_box.h"

#include <exception>
#include <string>

#include "frontends/web/js_value.h"

using val = tovalin::JsValue;

namespace tovalin {

void showErrorBox(std::string_view message)
{
    const val document = val::global("document");
    document.call<val>("getElementById", val("ErrorMessage"))
        .set("textContent", std::string(message));
    val box = document.call<val>("getElementById", val("ErrorBox"));
    // A dialog that is already open just gets the new text, since showModal can throw on an open
    // one.
    if (!box["open"].as<bool>())
        box.call<void>("showModal");
}

bool runGuarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        showErrorBox(e.what());
    } catch (...) {
        // Anything that is not an exception object has no message to show.
        showErrorBox({});
    }
    return false;
}

}  // namespace tovalin
