#pragma once

// TForm1 is the main window's logic, free of any widget toolkit.
//
// The path of one user action: the user picks "Core 2 Quad Q9650" in the
// processor's model box. The front end (the Qt window, the Win32 window or
// the page) receives the box's user event (Qt's `activated`, Win32's
// CBN_SELCHANGE, the page's `change`), finds in formHandlers() the handler
// the form calls Combo_cpu2Select, and has TForm1 run it. That delegates to
// the processor PickerRow, which reads the box text through the
// DropDownList interface, looks the model up in its Catalogue, writes
// Watt_cpu and Count_cpu in the PowerTally, and writes the wattage box and
// the memo through TextBox. Button1Click later sums the tally; no handler
// ever reads a box back.
//
// The headless form (headless_form.h) runs the same TForm1 on plain objects.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accessories/accessory_row.h"
#include "form/inventory.h"
#include "pickers/picker_row.h"
#include "tally/power_tally.h"
#include "tally/wattage_text.h"

namespace tovalin {

class ControlSet;
class Desktop;
class TextBox;
struct FormHandler;

// The author's page, opened from the credit label: the one address that the
// packages, the installer and the metadata give too (TOVALIN_HOMEPAGE_URL in
// the top CMakeLists.txt, which a build may set).
inline constexpr std::string_view kAuthorPage = TOVALIN_HOMEPAGE_URL;

class TForm1 {
public:
    TForm1(ControlSet& controls, Desktop& desktop, PowerTally& tally, NumberFormat format);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Runs a handler of formHandlers(): a row's, or one of the form's own below.
    void run(const FormHandler& handler);

    void Check_kmClick();
    void Button1Click();
    void Button2Click();
    void Label27Click();

private:
    Desktop& desktop_;
    PowerTally& tally_;
    NumberFormat format_;
    TextBox& totalBox_;
    std::vector<PickerRow> pickers_;  // in pickerRowSpecs() order
    std::vector<AccessoryRow> accessories_;  // in accessoryRowSpecs() order
    KeyboardMouseRow keyboardMouse_;
};

// Which control event runs which handler: the one table that the headless
// form and all three front ends bind from. A row's handlers come from its
// row table, so a row added there has its handlers here with no more said.
enum class ControlEvent { Select, Click };

struct FormHandler {
    // What the handler does: a picker row's or an accessory row's part
    // (`row` says which row, in its table's order), or the form's own.
    enum class Action {
        BrandSelected,
        ModelSelected,
        CountSelected,
        AccessoryClicked,
        AccessoryCountSelected,
        KeyboardMouseClicked,
        TotalClicked,
        CloseClicked,
        CreditClicked,
    };

    std::string control;  // "Combo_cpu2"
    ControlEvent event;
    Action action;
    std::size_t row = 0;

    // The handler's name as the form gives it: "Combo_cpu2Select".
    std::string name() const;
};

std::span<const FormHandler> formHandlers();

// Whether a control of this kind raises the event: a list a select; a check
// box, a button or a label a click. Every front end checks its binding of
// the handler table against it.
bool raisesEvent(ControlKind kind, ControlEvent event) noexcept;

// Whether the form's description makes the control a label that takes
// clicks (the credit label, which opens the author's page): a label with a
// handler. The one answer every front end draws it by.
bool isClickableLabel(const ControlSpec& control);

}  // namespace tovalin
