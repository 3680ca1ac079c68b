#include "controls/plain_controls.h"

#include "controls/item_order.h"

namespace tovalin {

void PlainList::clear()
{
    items.clear();
    selected = -1;
}

void PlainList::addItem(std::string_view text)
{
    const int index = fileItem(items, text, sorted);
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
