#pragma once

#include <array>
#include <span>
#include <string_view>

#include "pickers/catalogue/catalogue.h"
#include "tally/power_tally.h"
#include "tally/wattage_text.h"

namespace tovalin {

class ControlSet;
class DropDownList;
class TextBox;

// What tells the five picker rows apart: their controls' role name, their
// catalogue and tally fields, and two quirks of the model pick.
struct PickerRowSpec {
    std::string_view
        role;  // "cpu": Combo_cpu1 (brand), Combo_cpu2 (model), Combo_cpu3 (count), Edit_cpu
    const Catalogue& (*catalogue)();
    double PowerTally::*watts;
    int PowerTally::*count;  // null for the motherboard, which has no count box
    bool emptiesWattageFirst;  // a model without a price then leaves the box empty
    std::string_view memo;  // the box that shows the parameter text, or ""
};

// The motherboard, processor, graphics card, hard disk and memory rows. In
// the header so that the form's description can check its rows against
// this table as it compiles.
inline constexpr std::array<PickerRowSpec, 5> kPickerRows{{
    {"board", motherboardCatalogue, &PowerTally::Watt_board, nullptr, true, ""},
    {"cpu", processorCatalogue, &PowerTally::Watt_cpu, &PowerTally::Count_cpu, true, "Memo"},
    {"graphics", graphicsCatalogue, &PowerTally::Watt_graphics, &PowerTally::Count_graphics, false,
     ""},
    {"disk", diskCatalogue, &PowerTally::Watt_disk, &PowerTally::Count_disk, false, ""},
    {"ram", memoryCatalogue, &PowerTally::Watt_ram, &PowerTally::Count_ram, false, ""},
}};

inline std::span<const PickerRowSpec> pickerRowSpecs() { return kPickerRows; }

// One picker row: brand, then model, then count. The row keeps no state of its
// own; everything lives in its controls and in the tally.
class PickerRow {
public:
    PickerRow(const PickerRowSpec& traits, ControlSet& controls, PowerTally& tally,
              const NumberFormat& format);

    // Refills the model box with the brand's models. The previous model stays
    // in the tally (and in the total) until another model is picked.
    void brandSelected();
    // Prices the picked model for one piece and resets the count to 1.
    void modelSelected();
    // Shows count x unit wattage, using the unit wattage held in the tally.
    void countSelected();

private:
    const PickerRowSpec& traits_;
    PowerTally& tally_;
    const NumberFormat& format_;
    DropDownList& brandBox_;
    DropDownList& modelBox_;
    DropDownList* countBox_;
    TextBox& wattageBox_;
    TextBox* memo_;
};

}  // namespace tovalin
