#include "form/headless_form.h"

#include <algorithm>
#include <stdexcept>

#include "form/inventory.h"

namespace tovalin {
namespace {

template <typename Map> auto& lookup(Map& map, std::string_view name)
{
    const auto it = map.find(name);
    if (it == map.end())
        throw std::out_of_range("no such control: " + std::string(name));
    return it->second;
}

}  // namespace

HeadlessForm::HeadlessForm(PowerTally& tally, NumberFormat format)
{
    for (const ControlSpec& control : formInventory()) {
        const std::string name(control.name);
        switch (control.kind) {
        case ControlKind::DropDownList: {
            PlainList& box = lists_[name];
            box.sorted = control.sorted;
            box.enabled = control.enabled;
            for (std::string_view item : control.items)
                box.addItem(item);
            box.selectIndex(control.selectedIndex);
            break;
        }
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo:
            boxes_[name];
            break;
        case ControlKind::CheckBox:
            checks_[name].checked = control.ticked;
            break;
        case ControlKind::Label: {
            PlainLabel& plain = labels_[name];
            plain.caption = control.caption;
            plain.enabled = control.enabled;
            break;
        }
        case ControlKind::PushButton:
            break;
        }
    }
    form_ = std::make_unique<TForm1>(*this, *this, tally, std::move(format));
}

HeadlessForm::~HeadlessForm() = default;

PlainList& HeadlessForm::list(std::string_view name) { return lookup(lists_, name); }
PlainTextBox& HeadlessForm::textBox(std::string_view name) { return lookup(boxes_, name); }
PlainCheckBox& HeadlessForm::checkBox(std::string_view name) { return lookup(checks_, name); }
PlainLabel& HeadlessForm::label(std::string_view name) { return lookup(labels_, name); }

void HeadlessForm::pick(std::string_view listName, int index)
{
    PlainList& box = list(listName);
    if (!box.enabled)
        throw std::logic_error("pick in a disabled list: " + std::string(listName));
    if (index < 0 || index >= static_cast<int>(box.items.size()))
        throw std::logic_error("no such item in " + std::string(listName));
    box.selected = index;
    dispatch(listName, ControlEvent::Select);
}

void HeadlessForm::pick(std::string_view listName, std::string_view itemText)
{
    const PlainList& box = list(listName);
    const auto it = std::find(box.items.begin(), box.items.end(), itemText);
    if (it == box.items.end())
        throw std::logic_error("no item \"" + std::string(itemText) + "\" in " +
                               std::string(listName));
    pick(listName, static_cast<int>(it - box.items.begin()));
}

void HeadlessForm::click(std::string_view controlName)
{
    if (const auto it = checks_.find(controlName); it != checks_.end())
        it->second.checked = !it->second.checked;
    dispatch(controlName, ControlEvent::Click);
}

void HeadlessForm::play(const FormEvent& event)
{
    if (event.item.empty())
        click(event.control);
    else
        pick(event.control, event.item);
}

void HeadlessForm::dispatch(std::string_view control, ControlEvent event)
{
    for (const FormHandler& h : formHandlers()) {
        if (h.control == control && h.event == event) {
            (form_.get()->*h.handler)();
            watch_.handled(control, *this);
            return;
        }
    }
    // Controls without a handler (labels, read-only boxes) just take the event.
}

}  // namespace tovalin
