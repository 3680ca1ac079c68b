#include "controls/item_order.h"
#include "shell/win32/text.h"
#include "shell/win32/win32_controls.h"

namespace tovalin {

void Win32List::setEnabled(bool enabled) { EnableWindow(box_, enabled); }

void Win32List::clear() { SendMessageW(box_, CB_RESETCONTENT, 0, 0); }

std::string Win32List::itemText(int index) const
{
    const LRESULT length = SendMessageW(box_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return narrow(text);
}

void Win32List::addItem(std::string_view text)
{
    int at = static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0));
    if (sorted_) {
        // Upper bound: after equal items, like the headless list.
        int low = 0;
        while (low < at) {
            const int mid = low + (at - low) / 2;
            if (itemLess(text, itemText(mid)))
                at = mid;
            else
                low = mid + 1;
        }
    }
    const std::wstring item = widen(text);
    SendMessageW(box_, CB_INSERTSTRING, static_cast<WPARAM>(at),
                 reinterpret_cast<LPARAM>(item.c_str()));
}

void Win32List::selectIndex(int index)
{
    SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Win32List::selectedIndex() const
{
    const LRESULT index = SendMessageW(box_, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

std::string Win32List::text() const
{
    const int index = selectedIndex();
    return index < 0 ? std::string() : itemText(index);
}

}  // namespace tovalin
