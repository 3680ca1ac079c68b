// A second floor, for finding out where the calculator's start-up goes: the
// empty window plus one bare native control per control of the form, of the
// calculator's window classes and styles, at the form's places, with their
// captions, and nothing else: no fonts, no list items, no second layout
// pass, no handlers. Every native control is a window of its own, so this is
// the least a window of the calculator's 84 controls can cost.
// `BENCH_FLOOR=controls bench/win32-startup.sh` compares the calculator with it.

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "first_frame.h"
#include "shell/inventory.h"

namespace {

std::wstring widen(std::string_view text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void createControl(HWND parent, HINSTANCE instance, const tovalin::ControlSpec& control, int id)
{
    using tovalin::ControlKind;
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    int height = control.height;
    switch (control.kind) {
    case ControlKind::Label:
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
    case ControlKind::DropDownList:
        windowClass = L"COMBOBOX";
        style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL;
        height += control.visibleRows * control.height;  // room for the open list
        break;
    case ControlKind::ReadOnlyBox:
        windowClass = L"EDIT";
        style |= ES_READONLY | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::Memo:
        windowClass = L"EDIT";
        style |= ES_READONLY | ES_MULTILINE;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::CheckBox:
        windowClass = L"BUTTON";
        style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::PushButton:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON;
        break;
    }
    if (control.tabOrder >= 0)
        style |= WS_TABSTOP;
    if (!control.enabled)
        style |= WS_DISABLED;
    CreateWindowExW(exStyle, windowClass, widen(control.caption).c_str(), style, control.left, control.top,
                    control.width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                    nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The common controls of the manifest, as the calculator loads them.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const tovalin::WindowSpec& layout = tovalin::mainWindowSpec();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TForm1";
    if (!RegisterClassExW(&wc))
        return 1;
    const HWND window = CreateWindowExW(0, wc.lpszClassName, widen(layout.caption).c_str(),
                                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left, layout.top,
                                        layout.outerWidth, layout.outerHeight, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    int id = 100;
    for (const tovalin::ControlSpec& control : tovalin::formInventory())
        createControl(window, instance, control, id++);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    tovalin::bench::quitAtFirstFrame(window);
}
