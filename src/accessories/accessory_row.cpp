#include "accessories/accessory_row.h"

#include <string>

#include "controls/controls.h"

namespace tovalin {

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
