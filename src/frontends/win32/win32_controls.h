#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "controls/controls.h"
#include "form/inventory.h"

namespace tovalin {

// The native window class and styles that a control of the form is made
// with, in its state at start.
struct NativeControl {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};
NativeControl nativeControl(const ControlSpec& control);

// The control operations on Win32 controls, one small file each. Texts
// cross the boundary as UTF-8 and go on to the controls as UTF-16.

// A CBS_DROPDOWNLIST combo box. Never CBS_SORT, which orders by the system
// locale: a sorted list files each item at its itemLess() place with
// CB_INSERTSTRING, so it shows the headless form's order on any Windows.
// Its open list is as wide as its widest item (never narrower than the box),
// so a long model name is never hidden under the scroll bar. It keeps the
// texts of its items beside the box, in the box's order, so that filing and
// measuring read nothing back from the box.
class Win32List final : public DropDownList {
public:
    // Takes over `box` and gives it the form's items at start, filed, and its
    // selection at start.
    Win32List(HWND box, const ControlSpec& control);
    void setEnabled(bool enabled) override;
    void clear() override;
    void addItem(std::string_view text) override;
    // CB_SETCURSEL notifies nobody, so code never passes for the user.
    void selectIndex(int index) override;
    int selectedIndex() const override;
    std::string text() const override;

    // Makes the open list as wide as its items need in the box's font at
    // `dpi`, unless it already is. Called as the list is about to open
    // (CBN_DROPDOWN comes before the list shows), so that nothing measures
    // items no one has looked at yet.
    void fitOpenWidth(UINT dpi);

private:
    HWND box_;
    bool sorted_;
    std::vector<std::string> items_;  // the box's items, in its order
    // What the open width was last fitted to; a change of any asks again.
    bool fitted_ = false;
    UINT fittedDpi_ = 0;
    HFONT fittedFont_ = nullptr;
};

// A read-only one-line EDIT.
class Win32LineBox final : public TextBox {
public:
    explicit Win32LineBox(HWND edit)
        : edit_(edit)
    {
    }
    void setText(std::string_view text) override;

private:
    HWND edit_;
};

// The read-only multi-line EDIT that word-wraps.
class Win32Memo final : public TextBox {
public:
    explicit Win32Memo(HWND edit)
        : edit_(edit)
    {
    }
    void setText(std::string_view text) override;

private:
    HWND edit_;
};

class Win32CheckBox final : public CheckBox {
public:
    explicit Win32CheckBox(HWND button)
        : button_(button)
    {
    }
    bool ticked() const override;

private:
    HWND button_;
};

// A STATIC; Windows draws a disabled one greyed.
class Win32Label final : public Label {
public:
    explicit Win32Label(HWND label)
        : label_(label)
    {
    }
    void setEnabled(bool enabled) override;

private:
    HWND label_;
};

}  // namespace tovalin
