#pragma once

// TForm1 is the main window's logic, free of any widget toolkit.
//
// The path of one user action: the user picks "Core 2 Quad Q9650" in the
// processor's model box. The Qt window (qt/main_window.cpp) receives the
// combo box's `activated` signal and, through formHandlers(), calls
// TForm1::Combo_cpu2Select. That delegates to the processor PickerRow,
// which reads the box text through the DropDownList interface, looks the
// model up in its Catalogue, writes Watt_cpu and Count_cpu in the
// PowerTally, and writes the wattage box and the memo through TextBox.
// Button1Click later sums the tally; no handler ever reads a box back.
//
// The headless form (headless_form.h) runs the same TForm1 on plain objects.

#include <array>
#include <span>
#include <string_view>

#include "accessories/accessory_row.h"
#include "form/inventory.h"
#include "pickers/picker_row.h"
#include "tally/power_tally.h"
#include "tally/wattage_text.h"

namespace tovalin {

class ControlSet;
class Desktop;
class TextBox;

// The author's page, opened from the credit label: the one address that the
// packages, the installer and the metadata give too (TOVALIN_HOMEPAGE_URL in
// the top CMakeLists.txt, which a build may set).
inline constexpr std::string_view kAuthorPage = TOVALIN_HOMEPAGE_URL;

class TForm1 {
public:
    TForm1(ControlSet& controls, Desktop& desktop, PowerTally& tally, NumberFormat format);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void Combo_board1Select();
    void Combo_board2Select();
    void Combo_cpu1Select();
    void Combo_cpu2Select();
    void Combo_cpu3Select();
    void Combo_graphics1Select();
    void Combo_graphics2Select();
    void Combo_graphics3Select();
    void Combo_disk1Select();
    void Combo_disk2Select();
    void Combo_disk3Select();
    void Combo_ram1Select();
    void Combo_ram2Select();
    void Combo_ram3Select();

    void Check_cdromClick();
    void Check_vcardClick();
    void Check_ncardClick();
    void Check_scardClick();
    void Check_modemClick();
    void Check_scsiClick();
    void Check_usbClick();
    void Check_1394Click();
    void Check_fdriveClick();
    void Check_kmClick();
    void Check_cfanClick();
    void Check_chfanClick();
    void Combo_cdromSelect();
    void Combo_vcardSelect();
    void Combo_ncardSelect();
    void Combo_scardSelect();
    void Combo_modemSelect();
    void Combo_scsiSelect();
    void Combo_usbSelect();
    void Combo_1394Select();
    void Combo_fdriveSelect();
    void Combo_cfanSelect();
    void Combo_chfanSelect();

    void Button1Click();
    void Button2Click();
    void Label27Click();

private:
    enum Picker { Board, Cpu, Graphics, Disk, Ram };
    enum Accessory { Cdrom, Vcard, Ncard, Scard, Modem, Scsi, Usb, Ieee1394, Fdrive, Cfan, Chfan };

    Desktop& desktop_;
    PowerTally& tally_;
    NumberFormat format_;
    TextBox& totalBox_;
    std::array<PickerRow, 5> pickers_;
    std::array<AccessoryRow, 11> accessories_;
    KeyboardMouseRow keyboardMouse_;
};

// Which control event runs which handler: the one table both the Qt window and
// the headless form bind from.
enum class ControlEvent { Select, Click };

struct FormHandler {
    std::string_view control;
    ControlEvent event;
    void (TForm1::*handler)();
};

std::span<const FormHandler> formHandlers() noexcept;

// Whether a control of this kind raises the event: a list a select; a check
// box, a button or a label a click. Every front end checks its binding of
// the handler table against it.
bool raisesEvent(ControlKind kind, ControlEvent event) noexcept;

}  // namespace tovalin
