// Looks at the running calculator from outside, as another Windows program
// under the same Wine would, for tests/win32/e2e/real_window.sh:
//
//   window_probe where        the client area on screen: "left top width height dpi"
//   window_probe text X Y     the text (UTF-8) of the control at X, Y of the
//                             client area, in the form's 96-dpi units
//
// The window is found by its title. The total is read with WM_GETTEXT, which
// Windows carries across processes, so the test checks the exact line and not
// only the red of its pixels.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

int fail(const char* why)
{
    std::fprintf(stderr, "window_probe: %s\n", why);
    return 1;
}

// The dpi the window lays itself out at; 96 where Windows predates per-window dpi.
UINT windowDpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    const auto get = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return get ? get(window) : 96;
}

void writeUtf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The probe is dpi aware itself, so coordinates are the window's own
    // pixels and not a virtualised 96-dpi view of them.
    SetProcessDPIAware();
    // Lines end in \n alone, as the shell reading them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    const HWND window = FindWindowW(nullptr, L"Tovalinv2.5");
    if (!window)
        return fail("no window titled Tovalinv2.5");
    const UINT dpi = windowDpi(window);

    if (argc == 2 && std::strcmp(argv[1], "where") == 0) {
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        std::printf("%ld %ld %ld %ld %u\n", origin.x, origin.y, client.right, client.bottom, dpi);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "text") == 0) {
        const POINT at{MulDiv(std::atoi(argv[2]), static_cast<int>(dpi), 96),
                       MulDiv(std::atoi(argv[3]), static_cast<int>(dpi), 96)};
        const HWND control =
            ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!control || control == window)
            return fail("no control there");
        std::wstring text(512, L'\0');
        const auto length =
            SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        writeUtf8(text);
        return 0;
    }
    return fail("usage: window_probe where | text X Y");
}
