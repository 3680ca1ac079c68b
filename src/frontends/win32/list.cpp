#include <algorithm>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "controls/item_order.h"
#include "frontends/win32/dpi.h"
#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

void Win32List::setEnabled(bool enabled) { EnableWindow(box_, enabled); }

void Win32List::clear()
{
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
    if (widestItem_ >= 0) {
        widestItem_ = 0;
        setOpenWidth();
    }
}

std::wstring Win32List::shownText(int index) const
{
    const LRESULT length = SendMessageW(box_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Win32List::itemText(int index) const { return narrow(shownText(index)); }

void Win32List::addItem(std::string_view text)
{
    const int at =
        filingPlace(text, sorted_, static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0)),
                    [this](int i) { return itemText(i); });
    const std::wstring item = widen(text);
    SendMessageW(box_, CB_INSERTSTRING, static_cast<WPARAM>(at),
                 reinterpret_cast<LPARAM>(item.c_str()));
    // Only the new item can make the list wider.
    if (widestItem_ >= 0) {
        widestItem_ = std::max(widestItem_, widest({item}));
        setOpenWidth();
    }
}

void Win32List::fitOpenWidth(UINT dpi)
{
    dpi_ = dpi;
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        items.push_back(shownText(i));
    widestItem_ = widest(items);
    setOpenWidth();
}

int Win32List::widest(const std::vector<std::wstring>& items) const
{
    // A memory DC measures as the box's own would, without a round trip to
    // the window system for each list (which Wine makes for a window's DC).
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& item : items) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return widest;
}

void Win32List::setOpenWidth() const
{
    // The item's margins and the list's border on both sides, and the
    // scroll bar where there are more items than the open list shows. A
    // width under the box's own leaves the list as wide as the box.
    int width = widestItem_ + 2 * scaled(4, dpi_);
    const LRESULT rows = SendMessageW(box_, CB_GETMINVISIBLE, 0, 0);
    if (SendMessageW(box_, CB_GETCOUNT, 0, 0) > rows)
        width += systemMetric(SM_CXVSCROLL, dpi_);
    SendMessageW(box_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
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
