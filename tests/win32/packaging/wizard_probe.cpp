// Watches the installer's or the uninstaller's wizard from outside, as
// another Windows program under the same Wine would, for titles_test.sh:
//
//   wizard_probe page PREVIOUS SECONDS
//       waits until the wizard shows a page other than PREVIOUS (a page as
//       this probe printed it, or 0) that waits for the user, and prints
//       "PAGE TITLE": the page, and the wizard's window title (UTF-8)
//   wizard_probe gone SECONDS
//       waits until no wizard is shown
//
// Both exit 1 when SECONDS pass first. The wizard is the visible top-level
// window whose title starts with "Tovalin " (the calculator's own is
// "Tovalinv2.5"). Its pages are child dialogs, each made anew when the page
// is shown, so a new page is a new dialog; a page that waits for the user
// has its default button enabled and no progress bar (the files pages go on
// by themselves). Reading this from the wizard itself, rather than waiting
// a fixed time per page, keeps the walk right on a machine of any speed.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK findWizard(HWND window, LPARAM found)
{
    if (IsWindowVisible(window) && windowText(window).rfind(L"Tovalin ", 0) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND wizard()
{
    HWND found = nullptr;
    EnumWindows(findWizard, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The page the wizard shows: its one visible child dialog.
HWND shownPage(HWND wizard)
{
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && className(child) == L"#32770")
            return child;
    return nullptr;
}

bool waitsForUser(HWND wizard, HWND page)
{
    const HWND next = GetDlgItem(wizard, IDOK);
    return next && IsWindowVisible(next) && IsWindowEnabled(next) &&
        !FindWindowExW(page, nullptr, L"msctls_progress32", nullptr);
}

void writeUtf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// Asks `done` every 50 ms until it holds, for up to `seconds`.
template <typename Done> bool within(int seconds, Done done)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(50);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Lines end in \n alone, as the shell reading them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc == 4 && std::strcmp(argv[1], "page") == 0) {
        const auto previous = static_cast<std::uintptr_t>(std::strtoull(argv[2], nullptr, 10));
        HWND shown = nullptr;
        HWND page = nullptr;
        const bool found = within(std::atoi(argv[3]), [&] {
            shown = wizard();
            page = shown ? shownPage(shown) : nullptr;
            return page && reinterpret_cast<std::uintptr_t>(page) != previous &&
                waitsForUser(shown, page);
        });
        if (!found) {
            std::fprintf(stderr, "wizard_probe: no new page within %s s\n", argv[3]);
            return 1;
        }
        std::printf("%llu ",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(page)));
        writeUtf8(windowText(shown));
        std::printf("\n");
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "gone") == 0) {
        if (within(std::atoi(argv[2]), [] { return wizard() == nullptr; }))
            return 0;
        std::fprintf(stderr, "wizard_probe: the wizard is still shown after %s s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "usage: wizard_probe page PREVIOUS SECONDS | gone SECONDS\n");
    return 2;
}
