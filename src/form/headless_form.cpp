/*
 * Stands in for a window: it creates a plain object for the controls that hold state, then turns
 * pick() and click() into the events a user would cause. Both change the control first and then go
 * through dispatch(), which runs the matching handler on the real TForm1 and afterwards tells the
 * parts list watch. The form is also its own Desktop, so closing and opening a page are only
 * recorded.
 */
#include "form/headless_form.h"

#include <algorithm>
#include <stdexcept>

#include "form/inventory.h"

namespace tovalin {

HeadlessForm::HeadlessForm(PowerTally& tally, NumberFormat format)
{
    for (const ControlSpec& control : formInventory()) {
        switch (control.kind) {
        case ControlKind::DropDownList: {
            PlainList& box = add(control, std::make_unique<PlainList>());
            box.sorted = control.sorted;
            box.enabled = control.enabled;
            for (std::string_view item : control.items)
                box.addItem(item);
            // The items must be in before one is selected. No handler runs for this initial
            // selection, as form_ does not exist yet.
            box.selectIndex(control.selectedIndex);
            break;
        }
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo:
            add(control, std::make_unique<PlainTextBox>());
            break;
        case ControlKind::CheckBox:
            add(control, std::make_unique<PlainCheckBox>()).checked = control.ticked;
            break;
        case ControlKind::Label: {
            PlainLabel& plain = add(control, std::make_unique<PlainLabel>());
            plain.caption = control.caption;
            plain.enabled = control.enabled;
            break;
        }
        case ControlKind::PushButton:
            // A button has no state to keep, so it is added without an object.
            add(control);
            break;
        }
    }
    bindHandlers();
    // Comes last because TForm1's constructor looks its controls up by name, "Edit_total" among
    // them.
    form_ = std::make_unique<TForm1>(*this, *this, tally, std::move(format));
}

HeadlessForm::~HeadlessForm() = default;

void HeadlessForm::pick(std::string_view listName, int index)
{
    PlainList& box = list(listName);
    if (!box.enabled)
        throw std::logic_error("pick in a disabled list: " + std::string(listName));
    if (index < 0 || index >= static_cast<int>(box.items.size()))
        throw std::logic_error("no such item in " + std::string(listName));
    // Set before the event, since the handler reads the list's current text. Picking the item
    // already selected still raises the event.
    box.selected = index;
    dispatch(listName, ControlEvent::Select);
}

void HeadlessForm::pick(std::string_view listName, std::string_view itemText)
{
    const PlainList& box = list(listName);
    // The first of several equal texts wins. The other overload then checks that the list is
    // enabled.
    const auto it = std::find(box.items.begin(), box.items.end(), itemText);
    if (it == box.items.end())
        throw std::logic_error("no item \"" + std::string(itemText) + "\" in " +
                               std::string(listName));
    pick(listName, static_cast<int>(it - box.items.begin()));
}

void HeadlessForm::click(std::string_view controlName)
{
    const ControlSpec* control = filedControl(controlName);
    if (control && control->kind == ControlKind::CheckBox) {
        PlainCheckBox& box = checkBox(controlName);
        // Toggled before the handler runs, so the handler sees the new state.
        box.checked = !box.checked;
    }
    dispatch(controlName, ControlEvent::Click);
}

void HeadlessForm::play(const FormEvent& event)
{
    // An empty item marks a click, so an item with empty text can be picked only by index.
    if (event.item.empty())
        click(event.control);
    else
        pick(event.control, event.item);
}

void HeadlessForm::dispatch(std::string_view control, ControlEvent event)
{
    const FormHandler* handler = handlerOf(control);
    // The event must match too: a click on "Combo_cpu1" runs nothing, because its handler is for
    // Select.
    if (handler && handler->event == event) {
        form_->run(*handler);
        // Told after the handler returns, so the watch sees the form with that handler's changes
        // made.
        watch_.handled(control, *this);
    }
    // Controls without a handler (labels, read-only boxes) just take the event.
}

}  // namespace tovalin
