#pragma once

#include <string>
#include <string_view>

namespace tovalin {

// The few operations the program's logic performs on controls. The logic
// never sees a widget: each of the three front ends binds these to its
// toolkit's controls (Qt widgets, Win32 controls, the page's form elements),
// the headless form to plain objects, and all of them behave the same.

// A select-only drop-down list. A sorted list files every added item at its
// place in itemOrder(); selecting from code never raises a select event.
class DropDownList {
public:
    virtual ~DropDownList() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual void clear() = 0;  // no items, nothing selected
    virtual void addItem(std::string_view text) = 0;
    virtual void selectIndex(int index) = 0;
    virtual int selectedIndex() const = 0;  // -1 when nothing is selected
    virtual std::string text() const = 0;  // "" when nothing is selected
};

// A read-only edit box or the memo.
class TextBox {
public:
    virtual ~TextBox() = default;
    virtual void setText(std::string_view text) = 0;
};

class CheckBox {
public:
    virtual ~CheckBox() = default;
    virtual bool ticked() const = 0;
};

class Label {
public:
    virtual ~Label() = default;
    virtual void setEnabled(bool enabled) = 0;  // a disabled label shows greyed
};

// What the form asks of the desktop around it.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void closeMainWindow() = 0;
    // Hands a web address to the user's browser. Failure is not reported:
    // a credit link that does not open is not worth an error box.
    virtual void openUrl(std::string_view url) = 0;
};

// A row's control name: prefix, role and suffix ("Combo_" "cpu" "2").
inline std::string controlName(std::string_view prefix, std::string_view role,
                               std::string_view suffix = {})
{
    std::string name(prefix);
    name += role;
    name += suffix;
    return name;
}

// Finds the form's controls by their names ("Combo_cpu1", "Edit_total"):
// the form's control registry (form/control_registry.h), which the headless
// form and every front end fill. Asking for a name the form does not have,
// or with the wrong kind, is a programming error and throws
// std::out_of_range.
class ControlSet {
public:
    virtual ~ControlSet() = default;
    virtual DropDownList& list(std::string_view name) = 0;
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual CheckBox& checkBox(std::string_view name) = 0;
    virtual Label& label(std::string_view name) = 0;
};

}  // namespace tovalin
