/*
 * Drives the page's form elements through their JavaScript objects. WebList keeps its texts in
 * items_ in the same order as the select element's options, so an index means the same item on
 * both sides, and clear() and addItem() must change both together. The selection lives in the page
 * alone and is read back whenever it is needed.
 */
#include "frontends/web/web_controls.h"

#include <algorithm>
#include <stdexcept>

#include "controls/item_order.h"

using emscripten::val;

namespace tovalin {

WebList::WebList(val select, std::string_view name, bool sorted, std::vector<std::string> shown)
    : select_(std::move(select))
    , name_(name)
    , sorted_(sorted)
    , items_(std::move(shown))
{
}

void WebList::setEnabled(bool enabled) { select_.set("disabled", !enabled); }

void WebList::clear()
{
    select_.set("length", 0);
    items_.clear();
}

void WebList::addItem(std::string_view text)
{
    // Read before the insertion, which may itself select an option and hide that nothing was
    // picked.
    const bool noneSelected = selectedIndex() < 0;
    fileItem(items_, text, sorted_, [&](int place) {
        val option = val::global("document").call<val>("createElement", val("option"));
        option.set("text", std::string(text));
        // items_ still lacks the new text here, so a place equal to its size means the end, for
        // which add() takes null; with three items, place 1 goes before the second option.
        const bool last = place == static_cast<int>(items_.size());
        select_.call<void>("add", option, last ? val::null() : val(place));
        return true;
    });
    // A one-row <select> selects its first option as soon as it has one; the
    // list shows nothing until the user or the code picks an item.
    if (noneSelected)
        select_.set("selectedIndex", -1);
}

void WebList::selectIndex(int index)
{
    // With three items, 3 clears the selection just as -1 does.
    const bool inRange = index >= 0 && index < static_cast<int>(items_.size());
    const int shown = inRange ? index : -1;
    // The browser works out the page's style again on every write, even one
    // that changes nothing; reading costs nothing.
    if (selectedIndex() != shown)
        select_.set("selectedIndex", shown);
}

int WebList::selectedIndex() const { return select_["selectedIndex"].as<int>(); }

std::string WebList::text() const
{
    const int index = selectedIndex();
    if (index < 0)
        return {};
    if (index >= static_cast<int>(items_.size()))
        throw std::out_of_range(name_ + " shows an item that the calculator did not put there");
    return items_[static_cast<std::size_t>(index)];
}

int WebList::find(std::string_view text) const
{
    // The match is exact and case-sensitive; of equal texts the first one's place is returned.
    const auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

WebTextBox::WebTextBox(val field, val announcer)
    : field_(std::move(field))
    , announcer_(std::move(announcer))
{
}

void WebTextBox::setText(std::string_view text)
{
    const std::string value(text);
    field_.set("value", value);
    if (!announcer_.isUndefined())
        announcer_.set("textContent", value);
}

bool WebCheckBox::ticked() const { return box_["checked"].as<bool>(); }

void WebLabel::setEnabled(bool enabled)
{
    // The second argument forces the class on or off, so repeating a call does not flip it.
    element_["classList"].call<void>("toggle", val("greyed"), !enabled);
}

}  // namespace tovalin
