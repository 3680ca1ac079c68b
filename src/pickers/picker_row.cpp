#include "pickers/picker_row.h"

#include <string>

#include "controls/controls.h"

namespace tovalin {

PickerRow::PickerRow(const PickerRowSpec& traits, ControlSet& controls, PowerTally& tally,
                     const NumberFormat& format)
    : traits_(traits)
    , tally_(tally)
    , format_(format)
    , brandBox_(controls.list(controlName("Combo_", traits.role, "1")))
    , modelBox_(controls.list(controlName("Combo_", traits.role, "2")))
    , countBox_(traits.count ? &controls.list(controlName("Combo_", traits.role, "3")) : nullptr)
    , wattageBox_(controls.textBox(controlName("Edit_", traits.role)))
    , memo_(traits.memo.empty() ? nullptr : &controls.textBox(traits.memo))
{
}

void PickerRow::brandSelected()
{
    modelBox_.setEnabled(true);
    modelBox_.clear();
    for (std::string_view model : traits_.catalogue().modelsOf(brandBox_.text()))
        modelBox_.addItem(model);
}

void PickerRow::modelSelected()
{
    if (traits_.emptiesWattageFirst)
        wattageBox_.setText("");
    if (countBox_) {
        countBox_->selectIndex(0);
        tally_.*traits_.count = 1;
        countBox_->setEnabled(true);
    }
    const CatalogueEntry* entry = traits_.catalogue().find(modelBox_.text());
    if (!entry)
        return;  // an unpriced model changes less: the tally keeps the last priced one
    tally_.*traits_.watts = entry->watts;
    wattageBox_.setText(wattageText(entry->watts, format_));
    if (memo_)
        memo_->setText(entry->parameters);
}

void PickerRow::countSelected()
{
    // Only the rows with a count box bind this handler.
    tally_.*traits_.count = countBox_->selectedIndex() + 1;
    wattageBox_.setText(wattageText(tally_.*traits_.count * tally_.*traits_.watts, format_));
}

}  // namespace tovalin
