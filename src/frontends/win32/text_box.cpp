#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

void Win32LineBox::setText(std::string_view text) { SetWindowTextW(edit_, widen(text).c_str()); }

void Win32Memo::setText(std::string_view text)
{
    // An EDIT breaks lines at CR LF only; a bare LF would show as a box.
    std::wstring lines;
    for (const wchar_t c : widen(text)) {
        if (c == L'\n' && (lines.empty() || lines.back() != L'\r'))
            lines += L'\r';
        lines += c;
    }
    SetWindowTextW(edit_, lines.c_str());
}

}  // namespace tovalin
