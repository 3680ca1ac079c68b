#include "model/shown.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "form/inventory.h"

namespace tovalin::model {
namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string yesNo(bool on) { return on ? "yes" : "no"; }

// One property of a control as the window shows it and as the headless form does.
struct Property {
    const char* what;
    std::string shown;
    std::string expected;
};

// "<control> <what>: window <shown>, headless form <expected>" for the first
// property that differs, in the order given; empty when none does.
std::string firstOf(const std::string& control, std::initializer_list<Property> properties)
{
    for (const Property& p : properties) {
        if (p.shown != p.expected)
            return control + ' ' + p.what + ": window " + p.shown + ", headless form " + p.expected;
    }
    return {};
}

std::string listDifference(const std::string& name, const ListShown& want, const ListShown& got)
{
    if (got.items != want.items) {
        const auto [w, g] =
            std::mismatch(want.items.begin(), want.items.end(), got.items.begin(), got.items.end());
        const auto at = static_cast<std::size_t>(w - want.items.begin());
        std::ostringstream out;
        out << name << " items differ first at " << at << ": window "
            << (g == got.items.end() ? "(none)" : quoted(*g)) << ", headless form "
            << (w == want.items.end() ? "(none)" : quoted(*w)) << " (window " << got.items.size()
            << " items, headless form " << want.items.size() << ')';
        return out.str();
    }
    const auto item = [&want](int i) {
        return std::to_string(i) +
            (i >= 0 && i < static_cast<int>(want.items.size())
                 ? ' ' + quoted(want.items[static_cast<std::size_t>(i)])
                 : std::string());
    };
    return firstOf(name,
                   {{"picked index", item(got.picked), item(want.picked)},
                    {"enabled", yesNo(got.enabled), yesNo(want.enabled)}});
}

}  // namespace

ListShown HeadlessShown::list(const std::string& name)
{
    const PlainList& list = form_.list(name);
    return {list.items, list.selected, list.enabled};
}

BoxShown HeadlessShown::box(const std::string& name)
{
    // The core never disables a box: it stays as the form description has it.
    return {form_.textBox(name).text, findControl(name)->enabled};
}

CheckShown HeadlessShown::check(const std::string& name)
{
    return {form_.checkBox(name).checked, findControl(name)->enabled};
}

bool HeadlessShown::captionEnabled(const std::string& label) { return form_.label(label).enabled; }

std::string firstDifference(ShownControls& expected, ShownControls& window)
{
    for (const ControlSpec& control : formInventory()) {
        const std::string name(control.name);
        std::string diff;
        switch (control.kind) {
        case ControlKind::DropDownList:
            diff = listDifference(name, expected.list(name), window.list(name));
            break;
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo: {
            const BoxShown want = expected.box(name);
            const BoxShown got = window.box(name);
            diff = firstOf(name,
                           {{"text", quoted(got.text), quoted(want.text)},
                            {"enabled", yesNo(got.enabled), yesNo(want.enabled)}});
            break;
        }
        case ControlKind::CheckBox: {
            const CheckShown want = expected.check(name);
            const CheckShown got = window.check(name);
            diff = firstOf(name,
                           {{"ticked", yesNo(got.ticked), yesNo(want.ticked)},
                            {"enabled", yesNo(got.enabled), yesNo(want.enabled)}});
            break;
        }
        case ControlKind::Label:
            diff = firstOf(name,
                           {{"greyed", yesNo(!window.captionEnabled(name)),
                             yesNo(!expected.captionEnabled(name))}});
            break;
        case ControlKind::PushButton:
            break;
        }
        if (!diff.empty())
            return diff;
    }
    return {};
}

}  // namespace tovalin::model
