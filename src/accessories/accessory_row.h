#pragma once

#include <span>
#include <string_view>

#include "tally/power_tally.h"
#include "tally/wattage_text.h"

namespace tovalin {

class ControlSet;
class CheckBox;
class DropDownList;
class Label;
class TextBox;

struct AccessoryRowSpec {
    std::string_view role;  // "cdrom": Check_cdrom, Combo_cdrom, Edit_cdrom
    double unitWatts;
    double PowerTally::*watts;
    int PowerTally::*count;
};

// The eleven fixed-wattage accessory rows, in window order.
std::span<const AccessoryRowSpec> accessoryRowSpecs();

// A ticked accessory counts count x unit wattage; an unticked one nothing.
class AccessoryRow {
public:
    AccessoryRow(const AccessoryRowSpec& traits, ControlSet& controls, PowerTally& tally,
                 const NumberFormat& format);

    // The check box has just changed; the row follows its new state.
    void checkClicked();
    void countSelected();

private:
    void tick();
    void untick();

    const AccessoryRowSpec& traits_;
    PowerTally& tally_;
    const NumberFormat& format_;
    CheckBox& checkBox_;
    DropDownList& countBox_;
    TextBox& wattageBox_;
};

// Keyboard and mouse: one tick box and two fixed labels, no count.
class KeyboardMouseRow {
public:
    static constexpr double kWatts = 2.5;

    KeyboardMouseRow(ControlSet& controls, PowerTally& tally);
    void checkClicked();

private:
    PowerTally& tally_;
    CheckBox& checkBox_;
    Label& countLabel_;
    Label& wattageLabel_;
};

}  // namespace tovalin
