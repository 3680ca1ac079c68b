#pragma once

#include <string>
#include <vector>

#include "controls/controls.h"

namespace tovalin {

// Controls as plain objects, for running the form without a GUI. Their state
// is public so tests and the headless form can look at and drive it.

struct PlainList final : DropDownList {
    std::vector<std::string> items;
    bool sorted = false;
    int selected = -1;
    bool enabled = true;

    void setEnabled(bool on) override { enabled = on; }
    void clear() override;
    void addItem(std::string_view text) override;
    void selectIndex(int index) override;
    int selectedIndex() const override { return selected; }
    std::string text() const override;
};

struct PlainTextBox final : TextBox {
    std::string text;
    void setText(std::string_view t) override { text = t; }
};

struct PlainCheckBox final : CheckBox {
    bool checked = false;
    bool ticked() const override { return checked; }
};

struct PlainLabel final : Label {
    std::string caption;
    bool enabled = true;
    void setEnabled(bool on) override { enabled = on; }
};

}  // namespace tovalin
