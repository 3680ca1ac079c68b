#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// The order of a sorted list box: character by character, Latin letters
// without regard to case; at the first difference a blank or punctuation mark
// comes before a digit, a digit before a letter, a letter before a Chinese
// character (by GB 2312 code, which is pinyin order). A text that ends where
// another goes on comes first. Texts are UTF-8.
bool itemLess(std::string_view a, std::string_view b) noexcept;

// Where a list files a new item among its `count` items: a sorted list after
// every item that does not come after it (the upper bound under itemLess), so
// that a repeated text goes after its equals, as a list box files it; any
// other list at the end. `itemAt(i)` gives the text of item i. Every list of
// every front end files with this, so all of them show one order; the search
// reads about log2(count) items, which matters where each read asks a control.
template <typename ItemAt>
int filingPlace(std::string_view text, bool sorted, int count, ItemAt&& itemAt)
{
    if (!sorted)
        return count;
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (itemLess(text, itemAt(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The same over a list's texts kept in memory.
inline int filingPlace(std::string_view text, bool sorted, std::span<const std::string> items)
{
    return filingPlace(
        text, sorted, static_cast<int>(items.size()),
        [items](int i) -> const std::string& { return items[static_cast<std::size_t>(i)]; });
}

// Files `text` among a list's texts kept in memory, at its filingPlace(), and
// returns the place. `show(place)` puts the item into the list's control
// first: where it returns false, the control took nothing, and neither do the
// texts (the place returned is then -1).
template <typename Show>
int fileItem(std::vector<std::string>& items, std::string_view text, bool sorted, Show&& show)
{
    const int place = filingPlace(text, sorted, items);
    if (!show(place))
        return -1;
    items.emplace(items.begin() + place, text);
    return place;
}

// The same for texts that are the list itself.
inline int fileItem(std::vector<std::string>& items, std::string_view text, bool sorted)
{
    return fileItem(items, text, sorted, [](int) { return true; });
}

// The GB 2312 code of a Chinese character the program's lists use, or 0 for
// any other code point. Exposed so a test can check the table against iconv.
unsigned gb2312Code(char32_t c) noexcept;

}  // namespace tovalin
