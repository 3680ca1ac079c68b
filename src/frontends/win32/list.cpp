#include <algorithm>

#include <windows.h>

#include <commctrl.h>

#include "controls/item_order.h"
#include "frontends/win32/dpi.h"
#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

Win32List::Win32List(HWND box, const ControlSpec& control)
    : box_(box)
    , sorted_(control.sorted)
{
    items_.reserve(control.items.size());
    for (std::string_view item : control.items)
        addItem(item);
    if (control.selectedIndex >= 0)
        selectIndex(control.selectedIndex);
}

void Win32List::setEnabled(bool enabled) { EnableWindow(box_, enabled); }

void Win32List::clear()
{
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
    items_.clear();
    if (widestItem_ >= 0) {
        widestItem_ = 0;
        setOpenWidth();
    }
}

void Win32List::addItem(std::string_view text)
{
    const int at = filingPlace(text, sorted_, items_);
    const std::wstring item = widen(text);
    if (SendMessageW(box_, CB_INSERTSTRING, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(item.c_str())) < 0)
        return;  // out of memory: the box took nothing, and neither do we
    items_.emplace(items_.begin() + at, text);
    // Only the new item can make the list wider.
    if (widestItem_ >= 0) {
        TextMeasure measure;
        widestItem_ = std::max(widestItem_, measure.width(font(), item));
        setOpenWidth();
    }
}

void Win32List::fitOpenWidth(UINT dpi, TextMeasure& measure)
{
    dpi_ = dpi;
    const HFONT shown = font();
    widestItem_ = 0;
    for (const std::string& item : items_)
        widestItem_ = std::max(widestItem_, measure.width(shown, widen(item)));
    setOpenWidth();
}

HFONT Win32List::font() const
{
    return reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0));
}

void Win32List::setOpenWidth() const
{
    // The item's margins and the list's border on both sides, and the
    // scroll bar where there are more items than the open list shows. A
    // width under the box's own leaves the list as wide as the box.
    int width = widestItem_ + 2 * scaled(4, dpi_);
    const LRESULT rows = SendMessageW(box_, CB_GETMINVISIBLE, 0, 0);
    if (static_cast<LRESULT>(items_.size()) > rows)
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
    return index < 0 || index >= static_cast<int>(items_.size())
        ? std::string()
        : items_[static_cast<std::size_t>(index)];
}

}  // namespace tovalin
