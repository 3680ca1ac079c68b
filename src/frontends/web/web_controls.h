#pragma once

// The control operations on the page's own form elements, each adapter over
// the JsValue of its element, as the Win32 adapters are over an HWND.
// Texts cross to JavaScript as UTF-8 std::string, which the glue turns into
// JavaScript strings and back.

#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/js_value.h"

#include "controls/controls.h"

namespace tovalin {

// A <select>. A sorted list files each item at its filingPlace(), as the
// headless list does. The adapter keeps the item texts it put in, so that it
// needs no round trip to the page to find a place or a text; setting
// selectedIndex from code fires no `change`, which is what the core expects.
class WebList final : public DropDownList {
public:
    // `shown`: the items the page's markup already put into the <select>,
    // in the order they are filed.
    WebList(JsValue select, std::string_view name, bool sorted,
            std::vector<std::string> shown = {});
    void setEnabled(bool enabled) override;
    void clear() override;
    void addItem(std::string_view text) override;
    void selectIndex(int index) override;
    int selectedIndex() const override;
    // Throws std::out_of_range when the page shows an item that the
    // calculator never put there (something else changed the list).
    std::string text() const override;
    // The place of the item with that text, or -1.
    int find(std::string_view text) const;

private:
    JsValue select_;
    std::string name_;
    bool sorted_;
    std::vector<std::string> items_;
};

// An <input readonly> or the <textarea readonly> of the memo. A box with an
// announcer (the total) also writes its text there, a polite live region, so
// that a screen reader says the new total: a form field's value is not
// announced when it changes.
class WebTextBox final : public TextBox {
public:
    explicit WebTextBox(JsValue field, JsValue announcer = JsValue::undefined());
    void setText(std::string_view text) override;

private:
    JsValue field_;
    JsValue announcer_;
};

class WebCheckBox final : public CheckBox {
public:
    explicit WebCheckBox(JsValue box)
        : box_(std::move(box))
    {
    }
    bool ticked() const override;

private:
    JsValue box_;
};

// A caption; greyed through its `greyed` class, as a disabled label is drawn
// on the desktop.
class WebLabel final : public Label {
public:
    explicit WebLabel(JsValue element)
        : element_(std::move(element))
    {
    }
    void setEnabled(bool enabled) override;

private:
    JsValue element_;
};

}  // namespace tovalin
