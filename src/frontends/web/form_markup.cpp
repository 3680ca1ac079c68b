#include "frontends/web/form_markup.h"

#include <algorithm>
#include <cstdint>

#include "controls/item_order.h"
#include "form/form.h"

namespace tovalin {
namespace {

std::string pixels(int value) { return std::to_string(value) + "px"; }

std::string_view withoutTrailingBlanks(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Text as markup: the characters that would end an attribute or start a tag.
void appendEscaped(std::string& markup, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            markup += "&amp;";
            break;
        case '<':
            markup += "&lt;";
            break;
        case '>':
            markup += "&gt;";
            break;
        case '"':
            markup += "&quot;";
            break;
        default:
            markup += c;
        }
    }
}

void appendAttribute(std::string& markup, std::string_view name, std::string_view value)
{
    markup += ' ';
    markup += name;
    markup += "=\"";
    appendEscaped(markup, value);
    markup += '"';
}

// A control's inline style. Its desktop place as custom properties, which
// only the desktop layout reads: the touch layout places the same element by
// its row and part (its class), and an inline left or width would outrank
// it. A label's width is the least it takes; its caption may draw wider.
std::string placeAndLook(const ControlSpec& control)
{
    std::string style = "--left:" + pixels(control.left) + ";--top:" + pixels(control.top);
    if (control.width > 0)
        style += ";--width:" + pixels(control.width);
    style += ";--height:" + pixels(control.height);
    if (control.bold)
        style += ";font-weight:bold";
    if (control.underline)
        style += ";text-decoration:underline";
    if (control.pointSize != 8)
        style += ";--font-size:" + std::to_string(control.pointSize) + "pt";
    // The designed colour, as the light scheme shows it: the module has
    // nothing to write there once it starts; on a dark scheme it picks a
    // readable shade.
    if (control.colour != TextColour::WindowText)
        style += ";color:" + cssColour(designedColour(control.colour));
    return style;
}

// One control's element as markup, with the hidden text that speaks for a
// caption whose spoken name is not its text, and the announcer of the total,
// each just before its control. `items`: a list's items as filed. Returns the
// number of elements written; the control's own is the last.
int appendMarkup(std::string& markup, const ControlSpec& control,
                 const std::vector<std::string>& items)
{
    int elements = 1;
    const std::string_view name = control.name;
    const char* tag = "span";
    std::string attributes;
    switch (control.kind) {
    case ControlKind::Label:
        if (isClickableLabel(control)) {
            // A real link: it says what it is to a screen reader, takes the
            // focus and opens on Enter. The handler opens the page.
            tag = "a";
            appendAttribute(attributes, "href", kAuthorPage);
            attributes += R"( target="_blank" rel="noopener")";
        } else if (!control.labelFor.empty()) {
            tag = "label";
            appendAttribute(attributes, "for", control.labelFor);
        }
        if (!control.accessibleDescription.empty())
            appendAttribute(attributes, "title", control.accessibleDescription);
        // The name a screen reader says. A caption is its own name; a value
        // caption ("1" beside keyboard and mouse) is said with its row, by
        // text that only a screen reader finds.
        if (control.accessibleName != withoutTrailingBlanks(control.caption)) {
            attributes += R"( aria-hidden="true")";
            markup += R"(<span class="sr-only">)";
            appendEscaped(markup, control.accessibleName);
            markup += "</span>";
            ++elements;
        }
        break;
    case ControlKind::DropDownList:
        tag = "select";
        break;
    case ControlKind::ReadOnlyBox:
        tag = "input";
        attributes += R"( type="text" readonly)";
        if (control.colour != TextColour::WindowText) {
            // The total: said when it changes, without taking the focus.
            markup += R"(<span class="sr-only" aria-live="polite")";
            appendAttribute(markup, "id", std::string(name) + "_live");
            markup += "></span>";
            ++elements;
        }
        break;
    case ControlKind::Memo:
        tag = "textarea";
        attributes += " readonly";
        break;
    case ControlKind::CheckBox:
        tag = "input";
        attributes += R"( type="checkbox")";
        if (control.ticked)
            attributes += " checked";
        break;
    case ControlKind::PushButton:
        tag = "button";
        attributes += R"( type="button")";
        break;
    }
    if (control.kind != ControlKind::Label && control.kind != ControlKind::PushButton) {
        appendAttribute(attributes, "aria-label", control.accessibleName);
        // A browser refills fields on a reload or back/forward from what they
        // held; the core starts afresh, so the page must too.
        attributes += R"( autocomplete="off")";
    }
    if (control.kind == ControlKind::DropDownList && !control.enabled)
        attributes += " disabled";

    appendAttribute(attributes, "class",
                    "row-" + std::string(control.row) + " part-" + std::string(control.part));

    markup += '<';
    markup += tag;
    appendAttribute(markup, "id", name);
    markup += attributes;
    appendAttribute(markup, "style", placeAndLook(control));
    markup += '>';
    switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::PushButton:
        appendEscaped(markup, control.caption);
        break;
    case ControlKind::DropDownList:
        for (std::size_t i = 0; i < items.size(); ++i) {
            markup +=
                static_cast<int>(i) == control.selectedIndex ? "<option selected>" : "<option>";
            appendEscaped(markup, items[i]);
            markup += "</option>";
        }
        break;
    default:
        break;
    }
    if (control.kind != ControlKind::ReadOnlyBox && control.kind != ControlKind::CheckBox) {
        markup += "</";
        markup += tag;
        markup += '>';
    }
    return elements;
}

}  // namespace

std::vector<const ControlSpec*> documentOrder()
{
    // Captions take no focus. The credit link takes the focus as every link
    // does; it comes last, after the close button, so that the form's own
    // order stays as laid out. The form description holds the captions
    // first and then the focusable controls in tab order, so only the link
    // moves: no sort, whose code the page's module would carry.
    const auto controls = formInventory();
    std::vector<const ControlSpec*> order;
    order.reserve(controls.size());
    for (const bool link : {false, true})
        for (const ControlSpec& control : controls)
            if (isClickableLabel(control) == link)
                order.push_back(&control);
    return order;
}

std::vector<std::string> filedItems(std::span<const std::string_view> items, bool sorted)
{
    std::vector<std::string> filed;
    filed.reserve(items.size());
    for (std::string_view item : items)
        fileItem(filed, item, sorted);
    return filed;
}

std::string formMarkup()
{
    std::string markup;
    markup.reserve(32 * 1024);
    for (const ControlSpec* control : documentOrder()) {
        std::vector<std::string> items;
        if (control->kind == ControlKind::DropDownList)
            items = filedItems(control->items, control->sorted);
        appendMarkup(markup, *control, items);
    }
    return markup;
}

std::string cssColour(Rgb colour)
{
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
        std::to_string(colour.blue) + ")";
}

std::string formTag(std::string_view markup)
{
    // FNV-1a: enough to tell two builds' forms apart, and the same in the
    // build's writer and in the module.
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char c : markup) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3U;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string tag(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        tag[static_cast<std::size_t>(i)] = digits[hash & 15];
    return tag;
}

std::string formElement()
{
    const std::string markup = formMarkup();
    std::string element = R"(<div id="Form1")";
    appendAttribute(element, "data-form", formTag(markup));
    element += '>';
    element += markup;
    element += "</div>";
    return element;
}

}  // namespace tovalin
