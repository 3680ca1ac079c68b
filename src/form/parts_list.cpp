#include "form/parts_list.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "accessories/accessory_row.h"
#include "controls/controls.h"
#include "form/inventory.h"
#include "pickers/picker_row.h"

namespace tovalin {
namespace {

constexpr std::string_view kVersion = "v=1";
constexpr std::string_view kKeyboardMouse = "km";
constexpr std::string_view kTotal = "total";

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view name)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The field with its escapes undone; nothing for a broken escape.
std::optional<std::string> decoded(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        const int high = i + 2 < field.size() ? hexValue(field[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(field[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The first `/`-separated field of `rest`, which loses it and its separator.
std::string_view nextField(std::string_view& rest)
{
    const std::size_t slash = rest.find('/');
    const std::string_view field = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    return field;
}

bool offers(const auto& items, std::string_view text)
{
    return std::find(items.begin(), items.end(), text) != items.end();
}

// Whether the count list offers that count as an item ("1" to its last).
bool countOffered(std::string_view countList, std::string_view count)
{
    const ControlSpec* list = findControl(countList);
    return list != nullptr && offers(list->items, count);
}

int tabOrderOf(std::string_view control)
{
    const ControlSpec* found = findControl(control);
    return found ? found->tabOrder : -1;
}

bool tickedAtStart(std::string_view role)
{
    const ControlSpec* box = findControl(controlName("Check_", role));
    return box != nullptr && box->ticked;
}

// The events of one row, and where the row stands in the form.
struct RowEvents {
    int place;
    std::vector<FormEvent> events;
};

// The events of a brand, a model of it and a count; as many of them as are
// valid, in that order. The brand is valid already.
void modelEvents(const PickerRowSpec& row, const std::string& brand, std::string_view value,
                 std::vector<FormEvent>& out)
{
    out.push_back({controlName("Combo_", row.role, "1"), brand});
    const std::optional<std::string> model = decoded(nextField(value));
    if (!model || !offers(row.catalogue().modelsOf(brand), *model))
        return;
    out.push_back({controlName("Combo_", row.role, "2"), *model});
    if (!row.count || value.empty())
        return;
    const std::string countList = controlName("Combo_", row.role, "3");
    // A model pick shows a count of 1 already: picking it again is no change.
    if (value != "1" && countOffered(countList, value))
        out.push_back({countList, std::string(value)});
}

void pickerEvents(const PickerRowSpec& row, std::string_view value, std::vector<FormEvent>& out)
{
    const std::optional<std::string> brand = decoded(nextField(value));
    if (!brand || !offers(row.catalogue().brands(), *brand))
        return;
    if (!value.starts_with('/')) {
        modelEvents(row, *brand, value, out);
        return;
    }
    // No model shown, and one held from an earlier brand: that brand, model
    // and count first, then the brand shown.
    value.remove_prefix(1);
    const std::optional<std::string> heldBrand = decoded(nextField(value));
    if (heldBrand && offers(row.catalogue().brands(), *heldBrand)) {
        std::vector<FormEvent> held;
        modelEvents(row, *heldBrand, value, held);
        if (held.size() > 1)
            std::move(held.begin(), held.end(), std::back_inserter(out));
    }
    out.push_back({controlName("Combo_", row.role, "1"), *brand});
}

void accessoryEvents(std::string_view role, std::string_view value, std::vector<FormEvent>& out)
{
    const std::string countList = controlName("Combo_", role);
    if (!countOffered(countList, value))
        return;
    out.push_back({controlName("Check_", role), {}});
    if (value != "1")
        out.push_back({countList, std::string(value)});
}

// The text as far as it is read: without a leading '#', and cut before the
// part the limit goes through.
std::string_view withinLimit(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() <= kPartsListTextLimit)
        return text;
    // A part that ends just at the limit is whole; one that goes on is not.
    const std::size_t lastWhole = text.find_last_of('&', kPartsListTextLimit);
    return text.substr(0, lastWhole == std::string_view::npos ? 0 : lastWhole);
}

// The parts after the version mark; nothing where the text has another or none.
std::optional<std::string_view> afterVersion(std::string_view text)
{
    const std::size_t first = text.find('&');
    if (text.substr(0, first) != kVersion)
        return std::nullopt;
    return first == std::string_view::npos ? std::string_view() : text.substr(first + 1);
}

bool knownKey(std::string_view key)
{
    if (key == kKeyboardMouse || key == kTotal)
        return true;
    // Not std::ranges: the web build's standard library lacks its algorithms.
    const auto named = [key](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [key](const auto& row) { return row.role == key; });
    };
    return named(pickerRowSpecs()) || named(accessoryRowSpecs());
}

using KeyValues = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<std::string_view> valueOf(const KeyValues& values, std::string_view key)
{
    for (const auto& [k, v] : values) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

// Each known key's first value. Keys are compared as written: the page
// writes them in plain ASCII, and a key spelt otherwise is not ours.
KeyValues firstValues(std::string_view parts)
{
    KeyValues values;
    while (!parts.empty()) {
        const std::size_t end = parts.find('&');
        const std::string_view part = parts.substr(0, end);
        parts = end == std::string_view::npos ? std::string_view() : parts.substr(end + 1);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = part.substr(0, equals);
        if (knownKey(key) && !valueOf(values, key))
            values.emplace_back(key, part.substr(equals + 1));
    }
    return values;
}

// Every row the values name, each with its events, in the rows' table order.
std::vector<RowEvents> rowEvents(const KeyValues& values)
{
    std::vector<RowEvents> rows;
    for (const PickerRowSpec& row : pickerRowSpecs()) {
        if (const auto value = valueOf(values, row.role)) {
            RowEvents events{tabOrderOf(controlName("Combo_", row.role, "1")), {}};
            pickerEvents(row, *value, events.events);
            rows.push_back(std::move(events));
        }
    }
    for (const AccessoryRowSpec& row : accessoryRowSpecs()) {
        if (const auto value = valueOf(values, row.role)) {
            RowEvents events{tabOrderOf(controlName("Check_", row.role)), {}};
            accessoryEvents(row.role, *value, events.events);
            rows.push_back(std::move(events));
        }
    }
    // The row starts ticked: a link names it when it is not.
    const auto keyboardMouse = valueOf(values, kKeyboardMouse);
    if ((keyboardMouse == "0" || keyboardMouse == "1") &&
        (keyboardMouse == "1") != tickedAtStart(kKeyboardMouse))
        rows.push_back({tabOrderOf(controlName("Check_", kKeyboardMouse)),
                        {{controlName("Check_", kKeyboardMouse), {}}}});
    return rows;
}

}  // namespace

void PartsListWatch::handled(std::string_view control, ControlSet& controls)
{
    if (control == "Button1") {
        totalShown_ = true;
        return;
    }
    for (std::size_t i = 0; i < priced_.size(); ++i) {
        const std::string_view role = pickerRowSpecs()[i].role;
        if (control == controlName("Combo_", role, "2")) {
            priced_[i] = {controls.list(controlName("Combo_", role, "1")).text(),
                          controls.list(std::string(control)).text()};
        }
    }
}

PartsList PartsListWatch::partsList(ControlSet& controls) const
{
    PartsList parts;
    for (std::size_t i = 0; i < parts.pickers.size(); ++i) {
        const PickerRowSpec& row = pickerRowSpecs()[i];
        PickerChoice& choice = parts.pickers[i];
        choice.brand = controls.list(controlName("Combo_", row.role, "1")).text();
        choice.model = controls.list(controlName("Combo_", row.role, "2")).text();
        if (choice.model.empty())
            std::tie(choice.heldBrand, choice.heldModel) = priced_[i];
        // A count with no model shown or held is none the row counts.
        if (row.count && !(choice.model.empty() && choice.heldModel.empty()))
            choice.count = std::max(
                1, controls.list(controlName("Combo_", row.role, "3")).selectedIndex() + 1);
    }
    for (std::size_t i = 0; i < parts.accessories.size(); ++i) {
        const std::string_view role = accessoryRowSpecs()[i].role;
        AccessoryChoice& choice = parts.accessories[i];
        choice.ticked = controls.checkBox(controlName("Check_", role)).ticked();
        choice.count = std::max(1, controls.list(controlName("Combo_", role)).selectedIndex() + 1);
    }
    parts.keyboardMouse = controls.checkBox(controlName("Check_", kKeyboardMouse)).ticked();
    parts.totalShown = totalShown_;
    return parts;
}

std::string partsListText(const PartsList& parts)
{
    std::string text(kVersion);
    for (std::size_t i = 0; i < parts.pickers.size(); ++i) {
        const PickerChoice& choice = parts.pickers[i];
        if (choice.brand.empty())
            continue;
        const PickerRowSpec& row = pickerRowSpecs()[i];
        text += '&';
        text += row.role;
        text += '=';
        appendEncoded(text, choice.brand);
        if (!choice.model.empty()) {
            text += '/';
            appendEncoded(text, choice.model);
        } else if (!choice.heldModel.empty()) {
            text += "//";
            appendEncoded(text, choice.heldBrand);
            text += '/';
            appendEncoded(text, choice.heldModel);
        } else {
            continue;
        }
        if (row.count && choice.count != 1)
            text += '/' + std::to_string(choice.count);
    }
    for (std::size_t i = 0; i < parts.accessories.size(); ++i) {
        const AccessoryChoice& choice = parts.accessories[i];
        if (choice.ticked) {
            text += '&';
            text += accessoryRowSpecs()[i].role;
            text += '=' + std::to_string(choice.count);
        }
    }
    if (parts.keyboardMouse != tickedAtStart(kKeyboardMouse))
        text += parts.keyboardMouse ? "&km=1" : "&km=0";
    if (parts.totalShown)
        text += "&total=1";
    return text.size() == kVersion.size() ? std::string() : text;
}

std::vector<FormEvent> partsListEvents(std::string_view text)
{
    const std::optional<std::string_view> parts = afterVersion(withinLimit(text));
    if (!parts)
        return {};
    const KeyValues values = firstValues(*parts);
    std::vector<RowEvents> rows = rowEvents(values);
    // A few rows, each at a place of its own: filed one by one, which keeps
    // the page's module free of a general sort's code.
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t j = i; j > 0 && rows[j].place < rows[j - 1].place; --j)
            std::swap(rows[j], rows[j - 1]);

    std::vector<FormEvent> events;
    for (RowEvents& row : rows)
        std::move(row.events.begin(), row.events.end(), std::back_inserter(events));
    // The total sums what the rows hold, so it comes after all of them.
    if (valueOf(values, kTotal) == "1")
        events.push_back({"Button1", {}});
    return events;
}

}  // namespace tovalin
