#include "accessories/accessory_row.h"

#include <array>
#include <string>

#include "controls/controls.h"

namespace tovalin {
namespace {

using T = PowerTally;

constexpr std::array<AccessoryRowSpec, 11> kAccessoryRows{{
    {"cdrom", 23, &T::Watt_cdrom, &T::Count_cdrom},
    {"vcard", 26.4, &T::Watt_vcard, &T::Count_vcard},
    {"ncard", 6.8, &T::Watt_ncard, &T::Count_ncard},
    {"scard", 8.5, &T::Watt_scard, &T::Count_scard},
    {"modem", 6, &T::Watt_modem, &T::Count_modem},
    {"scsi", 10, &T::Watt_scsi, &T::Count_scsi},
    {"usb", 2.5, &T::Watt_usb, &T::Count_usb},
    {"1394", 8, &T::Watt_1394, &T::Count_1394},
    {"fdrive", 4, &T::Watt_fdrive, &T::Count_fdrive},
    {"cfan", 3, &T::Watt_cfan, &T::Count_cfan},
    {"chfan", 3, &T::Watt_chfan, &T::Count_chfan},
}};

}  // namespace

std::span<const AccessoryRowSpec> accessoryRowSpecs() { return kAccessoryRows; }

AccessoryRow::AccessoryRow(const AccessoryRowSpec& traits, ControlSet& controls, PowerTally& tally,
                           const NumberFormat& format)
    : traits_(traits)
    , tally_(tally)
    , format_(format)
    , checkBox_(controls.checkBox(controlName("Check_", traits.role)))
    , countBox_(controls.list(controlName("Combo_", traits.role)))
    , wattageBox_(controls.textBox(controlName("Edit_", traits.role)))
{
}

void AccessoryRow::checkClicked()
{
    if (checkBox_.ticked())
        tick();
    else
        untick();
}

void AccessoryRow::tick()
{
    countBox_.setEnabled(true);
    tally_.*traits_.watts = traits_.unitWatts;
    // The count box was put back to "1" when the row was last unticked.
    wattageBox_.setText(wattageText(traits_.unitWatts, format_));
}

void AccessoryRow::untick()
{
    countBox_.setEnabled(false);
    tally_.*traits_.watts = 0;
    wattageBox_.setText("");
    countBox_.selectIndex(0);
    tally_.*traits_.count = 1;
}

void AccessoryRow::countSelected()
{
    tally_.*traits_.count = countBox_.selectedIndex() + 1;
    wattageBox_.setText(wattageText(tally_.*traits_.count * tally_.*traits_.watts, format_));
}

KeyboardMouseRow::KeyboardMouseRow(ControlSet& controls, PowerTally& tally)
    : tally_(tally)
    , checkBox_(controls.checkBox("Check_km"))
    , countLabel_(controls.label("Label21"))
    , wattageLabel_(controls.label("Label22"))
{
}

void KeyboardMouseRow::checkClicked()
{
    const bool ticked = checkBox_.ticked();
    tally_.Watt_km = ticked ? kWatts : 0;
    countLabel_.setEnabled(ticked);
    wattageLabel_.setEnabled(ticked);
}

}  // namespace tovalin
