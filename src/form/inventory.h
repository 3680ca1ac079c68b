#pragma once

#include <span>
#include <string_view>

namespace tovalin {

// The main window's form description: every control with its place and its
// state at start. The headless form and all three front ends (Qt, Win32 and
// the page) are built from it, so none can drift from another.

enum class ControlKind { Label, DropDownList, ReadOnlyBox, Memo, CheckBox, PushButton };

enum class TextColour { WindowText, Red, Blue };

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left = 0;
    int top = 0;
    int width = 0;  // 0: a label as wide as its caption
    int height = 0;
    int tabOrder = -1;  // -1: takes no focus
    std::string_view caption{};
    // What a screen reader says for the control: the caption of a label or
    // button, else its row and its role in the row ("CPU 型号").
    std::string_view accessibleName{};
    std::string_view accessibleDescription{};
    // A label only: the control it names (Qt: the label's buddy; to a screen
    // reader, "label for" on the label and "labelled by" on the control).
    std::string_view labelFor{};
    // Where the control stands in a layout built row by row rather than by
    // places (the page's touch layout): its row, by the role its boxes are
    // named after ("cpu", "cdrom"), and its part in the row ("title", "check",
    // "name", "list", "count", "watt", "memo", ...). The places above stay
    // the desktop's; front ends that lay out by places ignore these.
    std::string_view row{};
    std::string_view part{};
    // A list's fixed items, in the order the list files them (fileItem()),
    // so that a front end may show them as they are.
    std::span<const std::string_view> items{};
    bool sorted = false;
    int visibleRows = 8;  // rows an open list shows before it scrolls
    int selectedIndex = -1;
    bool enabled = true;
    bool ticked = false;
    bool bold = false;
    bool underline = false;
    int pointSize = 8;
    TextColour colour = TextColour::WindowText;
};

struct WindowSpec {
    std::string_view caption;
    int left;
    int top;
    int outerWidth;  // frame included
    int outerHeight;
    // The client area. X11 window managers draw their frames outside it, with
    // widths of their own; the full width keeps the credit label, which our
    // fonts draw wider than the form was laid out for, inside the window.
    int clientWidth;
    int clientHeight;  // what is left below a classic 19-pixel caption and its 4-pixel frame
};

const WindowSpec& mainWindowSpec() noexcept;

// All 84 controls, labels first, then the focusable controls in tab order.
std::span<const ControlSpec> formInventory();

// The control of that name, or null.
const ControlSpec* findControl(std::string_view name);

}  // namespace tovalin
