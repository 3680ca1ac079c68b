#pragma once

// A JavaScript value held by the module: the few operations the page's
// module does on the page's objects, each one call into a small JavaScript
// glue (js_value.cpp, js_values.js), named as emscripten::val names them.
// embind's own runtime, which the module used before, is most of its script
// and a fifth of its WebAssembly, and each of its calls looks the types up
// afresh; the page needs none of that.
//
// A value is a number into the glue's table of values, freed when the last
// JsValue holding it goes. Texts cross as UTF-8.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace tovalin {

class JsValue {
public:
    JsValue() = default;  // undefined
    JsValue(const char* text);
    JsValue(const std::string& text)
        : JsValue(std::string_view(text))
    {
    }
    JsValue(std::string_view text);
    JsValue(int number);
    JsValue(double number);
    JsValue(bool truth);
    JsValue(const void*) = delete;  // not a truth by accident
    JsValue(const JsValue& other);
    JsValue(JsValue&& other) noexcept;
    JsValue& operator=(JsValue other) noexcept;
    ~JsValue();

    static JsValue undefined() { return {}; }
    static JsValue null();
    static JsValue array();
    static JsValue object();
    // globalThis[name] and the loader's Module[name].
    static JsValue global(const char* name);
    static JsValue module_property(const char* name);
    // Takes over a number the glue handed the module (an event).
    static JsValue adopt(int handle);

    JsValue operator[](const char* name) const;
    JsValue operator[](int index) const;
    void set(const char* name, const JsValue& value) const;

    bool isUndefined() const;
    bool isNull() const;
    bool isString() const;
    bool isNumber() const;
    bool strictlyEquals(const JsValue& other) const;

    // As int, double, bool (JavaScript's truth) or std::string (String()).
    template <typename T> T as() const;

    // this[method](args...): R is void or JsValue.
    template <typename R = JsValue, typename... Args>
    R call(const char* method, const Args&... args) const
    {
        const std::array<JsValue, sizeof...(Args)> held{JsValue(args)...};
        return result<R>(callWith(method, handles(held).data(), static_cast<int>(held.size())));
    }
    // this(args...), this a function.
    template <typename... Args> JsValue operator()(const Args&... args) const
    {
        const std::array<JsValue, sizeof...(Args)> held{JsValue(args)...};
        return JsValue(Handle{invokeWith(handles(held).data(), static_cast<int>(held.size()))});
    }

private:
    struct Handle {
        int value;
    };
    explicit JsValue(Handle handle)
        : handle_(handle.value)
    {
    }
    template <std::size_t N> static std::array<int, N> handles(const std::array<JsValue, N>& values)
    {
        std::array<int, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = values[i].handle_;
        return out;
    }
    template <typename R> static R result(int handle)
    {
        JsValue value{Handle{handle}};
        if constexpr (!std::is_void_v<R>)
            return value;
    }
    int callWith(const char* method, const int* args, int count) const;
    int invokeWith(const int* args, int count) const;

    int handle_ = 0;  // 0 is undefined and 1 null, never freed
};

template <> int JsValue::as<int>() const;
template <> double JsValue::as<double>() const;
template <> bool JsValue::as<bool>() const;
template <> std::string JsValue::as<std::string>() const;

}  // namespace tovalin
