// Writes the form description as JSON on standard output, for the browser
// test to hold the page against. Built with the same compiler as the page and
// run under Node.js, so the test reads the very table the page was built from
// rather than a copy of it that could drift.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "controls/item_order.h"
#include "form/inventory.h"
#include "json_quote.h"

namespace {

using tovalin::ControlKind;
using tovalin::ControlSpec;
using tovalin::TextColour;

std::string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return "label";
    case ControlKind::DropDownList:
        return "list";
    case ControlKind::ReadOnlyBox:
        return "box";
    case ControlKind::Memo:
        return "memo";
    case ControlKind::CheckBox:
        return "check";
    case ControlKind::PushButton:
        return "button";
    }
    return "?";
}

std::string_view colourName(TextColour colour)
{
    switch (colour) {
    case TextColour::Red:
        return "red";
    case TextColour::Blue:
        return "blue";
    case TextColour::WindowText:
        break;
    }
    return "text";
}

// A sorted list shows its items in the shared order, whatever order the
// description gives them in; the page is expected to show that order.
std::vector<std::string_view> shownItems(const ControlSpec& c)
{
    std::vector<std::string_view> items(c.items.begin(), c.items.end());
    if (c.sorted)
        std::stable_sort(items.begin(), items.end(), tovalin::itemLess);
    return items;
}

void printControl(const ControlSpec& c, bool last)
{
    std::string items = "[";
    for (const std::string_view item : shownItems(c)) {
        if (items.size() > 1)
            items += ", ";
        items += jsonQuoted(item);
    }
    items += ']';
    std::printf(
        "  {\"name\": %s, \"kind\": %s, \"left\": %d, \"top\": %d, \"width\": %d, "
        "\"height\": %d, \"tab\": %d, \"caption\": %s, \"accessibleName\": %s, "
        "\"labelFor\": %s, \"items\": %s, \"sorted\": %s, \"selectedIndex\": %d, "
        "\"enabled\": %s, \"ticked\": %s, \"bold\": %s, \"underline\": %s, "
        "\"pointSize\": %d, \"colour\": %s, \"row\": %s, \"part\": %s}%s\n",
        jsonQuoted(c.name).c_str(), jsonQuoted(kindName(c.kind)).c_str(), c.left, c.top, c.width,
        c.height, c.tabOrder, jsonQuoted(c.caption).c_str(), jsonQuoted(c.accessibleName).c_str(),
        jsonQuoted(c.labelFor).c_str(), items.c_str(), c.sorted ? "true" : "false", c.selectedIndex,
        c.enabled ? "true" : "false", c.ticked ? "true" : "false", c.bold ? "true" : "false",
        c.underline ? "true" : "false", c.pointSize, jsonQuoted(colourName(c.colour)).c_str(),
        jsonQuoted(c.row).c_str(), jsonQuoted(c.part).c_str(), last ? "" : ",");
}

}  // namespace

int main()
{
    const auto& window = tovalin::mainWindowSpec();
    std::printf("{\"caption\": %s,\n \"controls\": [\n", jsonQuoted(window.caption).c_str());
    const auto controls = tovalin::formInventory();
    for (std::size_t i = 0; i < controls.size(); ++i)
        printControl(controls[i], i + 1 == controls.size());
    std::printf("]}\n");
    return 0;
}
