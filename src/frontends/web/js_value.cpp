/*
 * Lets C++ hold and use JavaScript values through indexes into the table jsValues. Each operation
 * passes indexes to a small glue function; one that yields a value stores it with jsKeep and
 * returns its index, which a JsValue then owns until its destructor hands it to js_free.
 */
#include "frontends/web/js_value.h"

#include <utility>

#include <emscripten/emscripten.h>

// (JavaScript, which clang-format would take apart as C++.) The table and
// its helpers are js_values.js, put before the module's script.
// clang-format off
EM_JS(int, js_keep_text, (const char* text, int length), { return jsKeep(UTF8ToString(text, length)); });
EM_JS(int, js_keep_number, (double number), { return jsKeep(number); });
// The int becomes a real JavaScript boolean, so that the page sees true and not 1.
EM_JS(int, js_keep_truth, (int truth), { return jsKeep(!!truth); });
EM_JS(int, js_keep_new, (int array), { return jsKeep(array ? [] : {}); });
EM_JS(int, js_keep_global, (const char* name), { return jsKeep(globalThis[UTF8ToString(name)]); });
EM_JS(int, js_keep_module, (const char* name), { return jsKeep(Module[UTF8ToString(name)]); });
EM_JS(int, js_copy, (int handle), { return jsKeep(jsValues[handle]); });
// Default and moved-from values hold 0, so their destructors pass through here without effect.
// Clearing the slot drops the table's reference, which would otherwise keep the value from being
// collected.
EM_JS(void, js_free, (int handle), {
    if (handle > 1) {
        jsValues[handle] = undefined;
        jsFreed.push(handle);
    }
});
EM_JS(int, js_get, (int handle, const char* name), { return jsKeep(jsValues[handle][UTF8ToString(name)]); });
EM_JS(int, js_at, (int handle, int index), { return jsKeep(jsValues[handle][index]); });
// The property receives the value itself, not its index, so it outlives the JsValue it was set
// from.
EM_JS(void, js_set, (int handle, const char* name, int value), {
    jsValues[handle][UTF8ToString(name)] = jsValues[value];
});
// 0 undefined, 1 null, 2 a string, 3 a number, 4 anything else.
EM_JS(int, js_kind, (int handle), {
    var value = jsValues[handle];
    if (value === undefined) return 0;
    if (value === null) return 1;
    return typeof value === "string" ? 2 : typeof value === "number" ? 3 : 4;
});
EM_JS(int, js_same, (int one, int other), { return jsValues[one] === jsValues[other]; });
// JavaScript's own conversion: "12" gives 12, null gives 0 and undefined gives NaN.
EM_JS(double, js_number, (int handle), { return +jsValues[handle]; });
EM_JS(int, js_truth, (int handle), { return !!jsValues[handle]; });
// Leaves the converted text in jsText for js_text_copy, so the two must be called as a pair with
// no other length call between them.
EM_JS(int, js_text_length, (int handle), {
    jsText = String(jsValues[handle]);
    return lengthBytesUTF8(jsText);
});
// The size that stringToUTF8 takes includes the closing zero byte, hence one more than the text's
// length.
EM_JS(void, js_text_copy, (char* into, int length), { stringToUTF8(jsText, into, length + 1); });
// The object is passed as `this`, which browser methods such as getElementById need.
EM_JS(int, js_call, (int handle, const char* method, const int* args, int count), {
    var self = jsValues[handle];
    return jsKeep(self[UTF8ToString(method)].apply(self, jsArgs(args, count)));
});
EM_JS(int, js_invoke, (int handle, const int* args, int count), {
    return jsKeep(jsValues[handle].apply(undefined, jsArgs(args, count)));
});
// clang-format on

namespace tovalin {

JsValue::JsValue(const char* text)
    : JsValue(std::string_view(text))
{
}
// The length goes along because a string_view need not end in a zero byte.
JsValue::JsValue(std::string_view text)
    : handle_(js_keep_text(text.data(), static_cast<int>(text.size())))
{
}
JsValue::JsValue(int number)
    : handle_(js_keep_number(number))
{
}
JsValue::JsValue(double number)
    : handle_(js_keep_number(number))
{
}
JsValue::JsValue(bool truth)
    : handle_(js_keep_truth(truth ? 1 : 0))
{
}
// A copy gets an index of its own for the same JavaScript value, so that each JsValue can free its
// own; a copied object is still one object to the page.
JsValue::JsValue(const JsValue& other)
    : handle_(other.handle_ > 1 ? js_copy(other.handle_) : other.handle_)
{
}
JsValue::JsValue(JsValue&& other) noexcept
    : handle_(other.handle_)
{
    // Without this both destructors would free the same slot.
    other.handle_ = 0;
}
// The parameter is already a copy or a moved value, so swapping is enough: the old index goes with
// the parameter, and assigning a value to itself does no harm.
JsValue& JsValue::operator=(JsValue other) noexcept
{
    std::swap(handle_, other.handle_);
    return *this;
}
JsValue::~JsValue() { js_free(handle_); }

JsValue JsValue::null() { return JsValue(Handle{1}); }
JsValue JsValue::array() { return JsValue(Handle{js_keep_new(1)}); }
JsValue JsValue::object() { return JsValue(Handle{js_keep_new(0)}); }
JsValue JsValue::global(const char* name) { return JsValue(Handle{js_keep_global(name)}); }
JsValue JsValue::module_property(const char* name) { return JsValue(Handle{js_keep_module(name)}); }
// The index must be handed over just once, as the new JsValue will free it.
JsValue JsValue::adopt(int handle) { return JsValue(Handle{handle}); }

JsValue JsValue::operator[](const char* name) const
{
    return JsValue(Handle{js_get(handle_, name)});
}
JsValue JsValue::operator[](int index) const { return JsValue(Handle{js_at(handle_, index)}); }
void JsValue::set(const char* name, const JsValue& value) const
{
    js_set(handle_, name, value.handle_);
}

bool JsValue::isUndefined() const { return js_kind(handle_) == 0; }
bool JsValue::isNull() const { return js_kind(handle_) == 1; }
bool JsValue::isString() const { return js_kind(handle_) == 2; }
bool JsValue::isNumber() const { return js_kind(handle_) == 3; }
bool JsValue::strictlyEquals(const JsValue& other) const
{
    return js_same(handle_, other.handle_) != 0;
}

// The cast drops the fraction: 2.9 becomes 2.
template <> int JsValue::as<int>() const { return static_cast<int>(js_number(handle_)); }
template <> double JsValue::as<double>() const { return js_number(handle_); }
template <> bool JsValue::as<bool>() const { return js_truth(handle_) != 0; }
template <> std::string JsValue::as<std::string>() const
{
    // The length counts UTF-8 bytes: "é" makes a string of 2, and the copy's third byte, the zero,
    // falls on the string's own terminator.
    std::string text(static_cast<std::size_t>(js_text_length(handle_)), '\0');
    js_text_copy(text.data(), static_cast<int>(text.size()));
    return text;
}

// The argument indexes are only borrowed, so their JsValues must live until the call returns. The
// returned index belongs to the caller, which has to wrap it even when the result is not wanted.
int JsValue::callWith(const char* method, const int* args, int count) const
{
    return js_call(handle_, method, args, count);
}
int JsValue::invokeWith(const int* args, int count) const
{
    return js_invoke(handle_, args, count);
}

}  // namespace tovalin
