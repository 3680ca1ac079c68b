#pragma once

#include <array>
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

// The eleven fixed-wattage accessory rows, in window order. In the header
// so that the form's description can check its rows against this table as
// it compiles.
inline constexpr std::array<AccessoryRowSpec, 11> kAccessoryRows{{
    {"cdrom", 23, &PowerTally::Watt_cdrom, &PowerTally::Count_cdrom},
    {"vcard", 26.4, &PowerTally::Watt_vcard, &PowerTally::Count_vcard},
    {"ncard", 6.8, &PowerTally::Watt_ncard, &PowerTally::Count_ncard},
    {"scard", 8.5, &PowerTally::Watt_scard, &PowerTally::Count_scard},
    {"modem", 6, &PowerTally::Watt_modem, &PowerTally::Count_modem},
    {"scsi", 10, &PowerTally::Watt_scsi, &PowerTally::Count_scsi},
    {"usb", 2.5, &PowerTally::Watt_usb, &PowerTally::Count_usb},
    {"1394", 8, &PowerTally::Watt_1394, &PowerTally::Count_1394},
    {"fdrive", 4, &PowerTally::Watt_fdrive, &PowerTally::Count_fdrive},
    {"cfan", 3, &PowerTally::Watt_cfan, &PowerTally::Count_cfan},
    {"chfan", 3, &PowerTally::Watt_chfan, &PowerTally::Count_chfan},
}};

inline std::span<const AccessoryRowSpec> accessoryRowSpecs() { return kAccessoryRows; }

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
