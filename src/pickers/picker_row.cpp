#include "pickers/picker_row.h"

#include <array>
#include <string>

#include "controls/controls.h"

namespace tovalin {
namespace {

std::string name(std::string_view prefix, std::string_view role, std::string_view suffix = {})
{
    std::string n(prefix);
    n += role;
    n += suffix;
    return n;
}

const std::array<PickerRowSpec, 5> kPickerRows{{
    {"board", motherboardCatalogue, &PowerTally::Watt_board, nullptr, true, ""},
    {"cpu", processorCatalogue, &PowerTally::Watt_cpu, &PowerTally::Count_cpu, true, "Memo"},
    {"graphics", graphicsCatalogue, &PowerTally::Watt_graphics, &PowerTally::Count_graphics, false, ""},
    {"disk", diskCatalogue, &PowerTally::Watt_disk, &PowerTally::Count_disk, false, ""},
    {"ram", memoryCatalogue, &PowerTally::Watt_ram, &PowerTally::Count_ram, false, ""},
}};

}  // namespace

std::span<const PickerRowSpec> pickerRowSpecs()
{
    return kPickerRows;
}

PickerRow::PickerRow(const PickerRowSpec& spec, ControlSet& controls, PowerTally& tally,
                     const NumberFormat& format)
    : spec_(spec),
      tally_(tally),
      format_(format),
      brandBox_(controls.list(name("Combo_", spec.role, "1"))),
      modelBox_(controls.list(name("Combo_", spec.role, "2"))),
      countBox_(spec.count ? &controls.list(name("Combo_", spec.role, "3")) : nullptr),
      wattageBox_(controls.textBox(name("Edit_", spec.role))),
      memo_(spec.memo.empty() ? nullptr : &controls.textBox(spec.memo))
{
}

void PickerRow::brandSelected()
{
    modelBox_.setEnabled(true);
    modelBox_.clear();
    for (std::string_view model : spec_.catalogue().modelsOf(brandBox_.text()))
        modelBox_.addItem(model);
}

void PickerRow::modelSelected()
{
    if (spec_.emptiesWattageFirst)
        wattageBox_.setText("");
    if (countBox_) {
        countBox_->selectIndex(0);
        tally_.*spec_.count = 1;
        countBox_->setEnabled(true);
    }
    const CatalogueEntry* entry = spec_.catalogue().find(modelBox_.text());
    if (!entry)
        return;  // an unpriced model changes less: the tally keeps the last priced one
    tally_.*spec_.watts = entry->watts;
    wattageBox_.setText(wattageText(entry->watts, format_));
    if (memo_)
        memo_->setText(entry->parameters);
}

void PickerRow::countSelected()
{
    // Only the rows with a count box bind this handler.
    tally_.*spec_.count = countBox_->selectedIndex() + 1;
    wattageBox_.setText(wattageText(tally_.*spec_.count * tally_.*spec_.watts, format_));
}

}  // namespace tovalin
