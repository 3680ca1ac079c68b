#include <algorithm>

#include <windows.h>

#include <commctrl.h>

#include "controls/item_order.h"
#include "frontends/win32/carried.h"
#include "frontends/win32/dpi.h"
#include "frontends/win32/measure.h"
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

void Win32List::setEnabled(bool enabled) { EnableWindow(box_, winBool(enabled)); }

void Win32List::clear()
{
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
    items_.clear();
    fitted_ = false;
}

void Win32List::addItem(std::string_view text)
{
    // Out of memory, the box takes nothing, and neither do we.
    const int at = fileItem(items_, text, sorted_, [&](int place) {
        return SendMessageW(box_, CB_INSERTSTRING, static_cast<WPARAM>(place),
                            reinterpret_cast<LPARAM>(widen(text).c_str())) >= 0;
    });
    if (at >= 0)
        fitted_ = false;
}

void Win32List::fitOpenWidth(UINT dpi)
{
    auto* const font = carried<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0));
    if (fitted_ && fittedDpi_ == dpi && fittedFont_ == font)
        return;
    TextMeasure measure;
    int widest = 0;
    for (const std::string& item : items_)
        widest = std::max(widest, measure.width(font, widen(item)));
    // The item's margins and the list's border on both sides, and the
    // scroll bar where there are more items than the open list shows. A
    // width under the box's own leaves the list as wide as the box.
    int width = widest + 2 * scaled(4, dpi);
    const LRESULT rows = SendMessageW(box_, CB_GETMINVISIBLE, 0, 0);
    if (static_cast<LRESULT>(items_.size()) > rows)
        width += systemMetric(SM_CXVSCROLL, dpi);
    SendMessageW(box_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
    fitted_ = true;
    fittedDpi_ = dpi;
    fittedFont_ = font;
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
