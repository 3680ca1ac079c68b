// The floor of the web start-up benchmark: the calculator's 84 controls written
// out as plain HTML, with their captions and initial items and no script, so
// that the page's own cost (loading and starting the module, building the
// controls) is what the benchmark sets apart from what any page of this form
// costs. Written from the form description, like the page itself, so the two
// cannot hold different controls.
//
// It writes the form alone; static-page.cmake puts it into the page in place
// of the page's scripts, so both have the same head and styles.
//
//   node static_form.js > form.html

#include <iostream>
#include <string>
#include <string_view>

#include "shell/inventory.h"

namespace {

std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Place and size as the page gives them: form pixels, absolutely placed.
std::string placed(const tovalin::ControlSpec& control)
{
    std::string style =
        "left:" + std::to_string(control.left) + "px;top:" + std::to_string(control.top) + "px;";
    if (control.width > 0) {
        style += "width:" + std::to_string(control.width) + "px;";
    }
    style += "height:" + std::to_string(control.height) + "px";
    return style;
}

// The looks the page gives in its styles, written on the control.
std::string looks(const tovalin::ControlSpec& control)
{
    std::string style;
    if (control.bold) {
        style += ";font-weight:bold";
    }
    if (control.underline) {
        style += ";text-decoration:underline";
    }
    if (control.pointSize != 8) {
        style += ";font-size:" + std::to_string(control.pointSize) + "pt";
    }
    if (control.colour == tovalin::TextColour::Red) {
        style += ";color:#f00";
    } else if (control.colour == tovalin::TextColour::Blue) {
        style += ";color:#00f";
    }
    return style;
}

void writeControl(std::ostream& out, const tovalin::ControlSpec& control)
{
    using tovalin::ControlKind;
    const std::string id = escaped(control.name);
    const std::string common = " id=\"" + id + "\" style=\"" + placed(control) + looks(control) +
        "\" aria-label=\"" + escaped(control.accessibleName) + "\"";
    const std::string disabled = control.enabled ? "" : " disabled";
    switch (control.kind) {
    case ControlKind::Label:
        if (control.name == "Label27") {
            out << "<a" << common << " href=\"#\">" << escaped(control.caption) << "</a>\n";
        } else if (!control.labelFor.empty()) {
            out << "<label" << common << " for=\"" << escaped(control.labelFor) << "\">"
                << escaped(control.caption) << "</label>\n";
        } else {
            out << "<span" << common << ">" << escaped(control.caption) << "</span>\n";
        }
        break;
    case ControlKind::DropDownList:
        out << "<select" << common << disabled << ">";
        for (std::size_t i = 0; i < control.items.size(); ++i) {
            const bool selected = static_cast<int>(i) == control.selectedIndex;
            out << "<option" << (selected ? " selected" : "") << ">" << escaped(control.items[i])
                << "</option>";
        }
        out << "</select>\n";
        break;
    case ControlKind::ReadOnlyBox:
        out << "<input" << common << " readonly>\n";
        break;
    case ControlKind::Memo:
        out << "<textarea" << common << " readonly></textarea>\n";
        break;
    case ControlKind::CheckBox:
        out << "<input type=\"checkbox\"" << common << (control.ticked ? " checked" : "") << ">\n";
        break;
    case ControlKind::PushButton:
        out << "<button type=\"button\"" << common << ">" << escaped(control.caption)
            << "</button>\n";
        break;
    }
}

}  // namespace

int main()
{
    const auto& window = tovalin::mainWindowSpec();
    std::cout << "<div id=\"Form1\" style=\"width:" << window.clientWidth
              << "px;height:" << window.clientHeight << "px\">\n";
    for (const auto& control : tovalin::formInventory()) {
        writeControl(std::cout, control);
    }
    std::cout << "</div>\n";
    return std::cout.good() ? 0 : 1;
}
