/*
 * Builds one table that ties each control name and event to an action and a row, and runs entries
 * of that table. A caller looks up a FormHandler in formHandlers() and passes it to TForm1::run(),
 * which switches on the action and forwards to the picker or accessory row at that index, or to
 * one of the form's own methods. The row indices hold because the handlers and the row objects are
 * both made from the same row tables in the same order. The rows share the PowerTally, which the
 * total button sums.
 */
#include "form/form.h"

#include <algorithm>

#include "controls/controls.h"

namespace tovalin {
namespace {

using Action = FormHandler::Action;
using E = ControlEvent;

std::vector<FormHandler> buildHandlers()
{
    std::vector<FormHandler> table;
    for (std::size_t row = 0; row < pickerRowSpecs().size(); ++row) {
        const PickerRowSpec& picker = pickerRowSpecs()[row];
        table.push_back(
            {controlName("Combo_", picker.role, "1"), E::Select, Action::BrandSelected, row});
        table.push_back(
            {controlName("Combo_", picker.role, "2"), E::Select, Action::ModelSelected, row});
        // A row with a null count has no third list in the form, so no handler may name one.
        if (picker.count)
            table.push_back(
                {controlName("Combo_", picker.role, "3"), E::Select, Action::CountSelected, row});
    }
    for (std::size_t row = 0; row < accessoryRowSpecs().size(); ++row) {
        const std::string_view role = accessoryRowSpecs()[row].role;
        table.push_back({controlName("Check_", role), E::Click, Action::AccessoryClicked, row});
        table.push_back(
            {controlName("Combo_", role), E::Select, Action::AccessoryCountSelected, row});
    }
    // These four belong to no row; their row stays at the default 0, which run() ignores for them.
    table.push_back({"Check_km", E::Click, Action::KeyboardMouseClicked});
    table.push_back({"Button1", E::Click, Action::TotalClicked});
    table.push_back({"Button2", E::Click, Action::CloseClicked});
    table.push_back({"Label27", E::Click, Action::CreditClicked});
    return table;
}

template <typename Row, typename Traits>
std::vector<Row> makeRows(std::span<const Traits> table, ControlSet& controls, PowerTally& tally,
                          const NumberFormat& format)
{
    std::vector<Row> rows;
    // Row i is built from entry i, and that position is what FormHandler::row later indexes.
    rows.reserve(table.size());
    for (const auto& traits : table)
        rows.emplace_back(traits, controls, tally, format);
    return rows;
}

}  // namespace

std::string FormHandler::name() const
{
    // "Combo_cpu2" with Select gives "Combo_cpu2Select"; "Button1" with Click gives
    // "Button1Click".
    return control + (event == ControlEvent::Select ? "Select" : "Click");
}

std::span<const FormHandler> formHandlers()
{
    // Built once, at the first call, and unchanged after that, so the returned span stays valid
    // until the program's static objects are destroyed.
    static const std::vector<FormHandler> table = buildHandlers();
    return table;
}

bool raisesEvent(ControlKind kind, ControlEvent event) noexcept
{
    if (event == ControlEvent::Select)
        return kind == ControlKind::DropDownList;
    // What is left is a click. Read-only boxes and memos raise neither event.
    return kind == ControlKind::CheckBox || kind == ControlKind::PushButton ||
        kind == ControlKind::Label;
}

// The answer follows the handler table: Label27 has an entry and so is clickable, while Label21
// has none and is plain text.
bool isClickableLabel(const ControlSpec& control)
{
    const auto handlers = formHandlers();
    return control.kind == ControlKind::Label &&
        std::any_of(handlers.begin(), handlers.end(),
                    [&](const FormHandler& h) { return h.control == control.name; });
}

// Members are initialised in declaration order, so format_ must stay declared before the rows.
// They are given format_, as the parameter has been moved from by then.
TForm1::TForm1(ControlSet& controls, Desktop& desktop, PowerTally& tally, NumberFormat format)
    : desktop_(desktop)
    , tally_(tally)
    , format_(std::move(format))
    , totalBox_(controls.textBox("Edit_total"))
    , pickers_(makeRows<PickerRow>(pickerRowSpecs(), controls, tally, format_))
    , accessories_(makeRows<AccessoryRow>(accessoryRowSpecs(), controls, tally, format_))
    , keyboardMouse_(controls, tally)
{
}

void TForm1::run(const FormHandler& handler)
{
    switch (handler.action) {
    case Action::BrandSelected:
        // at() throws std::out_of_range for a row the form does not have, rather than reaching
        // past the vector.
        pickers_.at(handler.row).brandSelected();
        break;
    case Action::ModelSelected:
        pickers_.at(handler.row).modelSelected();
        break;
    case Action::CountSelected:
        pickers_.at(handler.row).countSelected();
        break;
    case Action::AccessoryClicked:
        accessories_.at(handler.row).checkClicked();
        break;
    case Action::AccessoryCountSelected:
        accessories_.at(handler.row).countSelected();
        break;
    case Action::KeyboardMouseClicked:
        Check_kmClick();
        break;
    case Action::TotalClicked:
        Button1Click();
        break;
    case Action::CloseClicked:
        Button2Click();
        break;
    case Action::CreditClicked:
        Label27Click();
        break;
    }
}

void TForm1::Check_kmClick() { keyboardMouse_.checkClicked(); }

void TForm1::Button1Click()
{
    // The total is stored in the tally first, and the text is made from that stored value. Picks
    // made later leave the box as it is until the next click.
    tally_.Watt_total = computeTotal(tally_);
    totalBox_.setText(totalLine(tally_.Watt_total, format_));
}

void TForm1::Button2Click() { desktop_.closeMainWindow(); }
void TForm1::Label27Click() { desktop_.openUrl(kAuthorPage); }

}  // namespace tovalin
