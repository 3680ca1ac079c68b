#include "controls/plain_controls.h"

#include <algorithm>

#include "controls/item_order.h"

namespace tovalin {

void PlainList::clear()
{
    items.clear();
    selected = -1;
}

void PlainList::addItem(std::string_view text)
{
    auto at = items.end();
    if (sorted) {
        // After any equal items, as a sorted list box files a repeated text.
        at = std::upper_bound(
            items.begin(), items.end(), text,
            [](std::string_view t, const std::string& item) { return itemLess(t, item); });
    }
    const auto index = at - items.begin();
    items.insert(at, std::string(text));
    if (selected >= index)
        ++selected;  // the selection stays on the same item
}

void PlainList::selectIndex(int index)
{
    selected = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
}

std::string PlainList::text() const
{
    return selected < 0 ? std::string() : items[static_cast<std::size_t>(selected)];
}

}  // namespace tovalin
