#include "form/control_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "controls/plain_controls.h"
#include "form/headless_form.h"

namespace tovalin {
namespace {

using PlainRegistry = ControlRegistry<PlainList, PlainTextBox, PlainCheckBox, PlainLabel>;

// Finds a control by one kind's lookup; false where that kind refuses it.
template <typename Lookup> bool found(Lookup&& lookup)
{
    try {
        lookup();
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Every name of the form description, as the headless form files it: found
// under its own kind and refused under every other, so that a name the
// core asks for by the wrong kind or with a typo cannot pass.
TEST(ControlRegistry, FindsEveryControlUnderItsKindAlone)
{
    PowerTally tally;
    HeadlessForm form{tally};
    for (const ControlSpec& control : formInventory()) {
        const std::string_view name = control.name;
        EXPECT_EQ(form.filedControl(name), &control) << name;
        const bool box =
            control.kind == ControlKind::ReadOnlyBox || control.kind == ControlKind::Memo;
        EXPECT_EQ(found([&] { form.list(name); }), control.kind == ControlKind::DropDownList)
            << name;
        EXPECT_EQ(found([&] { form.textBox(name); }), box) << name;
        EXPECT_EQ(found([&] { form.checkBox(name); }), control.kind == ControlKind::CheckBox)
            << name;
        EXPECT_EQ(found([&] { form.label(name); }), control.kind == ControlKind::Label) << name;
    }
    EXPECT_EQ(form.filedControl("Combo_cpu4"), nullptr);
    EXPECT_THROW(form.list("combo_cpu1"), std::out_of_range);
    EXPECT_THROW(form.textBox(""), std::out_of_range);
}

TEST(ControlRegistry, RefusesAnAdapterOfAnotherKindAndANameTwice)
{
    PlainRegistry registry;
    const ControlSpec& list = *findControl("Combo_cpu1");
    const ControlSpec& label = *findControl("Label27");
    EXPECT_THROW(registry.add(label, std::make_unique<PlainList>()), std::logic_error);
    EXPECT_THROW(registry.add(list, std::make_unique<PlainTextBox>()), std::logic_error);
    EXPECT_THROW(registry.add(list), std::logic_error);  // not a button
    registry.add(list, std::make_unique<PlainList>());
    EXPECT_THROW(registry.add(list, std::make_unique<PlainList>()), std::logic_error);
    EXPECT_EQ(registry.filedControl("Label27"), nullptr);  // nothing refused was filed
}

// A front end that misses a control finds out at start-up, by name.
TEST(ControlRegistry, BindsNoHandlerWithoutItsControl)
{
    PlainRegistry registry;
    for (const ControlSpec& control : formInventory())
        if (control.kind == ControlKind::PushButton)
            registry.add(control);
    EXPECT_THROW(registry.bindHandlers(), std::logic_error);
}

TEST(ControlRegistry, GivesEachControlItsHandler)
{
    PowerTally tally;
    HeadlessForm form{tally};
    ASSERT_NE(form.handlerOf("Combo_cpu2"), nullptr);
    EXPECT_EQ(form.handlerOf("Combo_cpu2")->name(), "Combo_cpu2Select");
    EXPECT_EQ(form.handlerOf("Check_1394")->name(), "Check_1394Click");
    EXPECT_EQ(form.handlerOf("Label27")->name(), "Label27Click");
    EXPECT_EQ(form.handlerOf("Label26"), nullptr);
    EXPECT_EQ(form.handlerOf("Edit_cpu"), nullptr);
    EXPECT_EQ(form.handlerOf("Combo_board3"), nullptr);
}

}  // namespace
}  // namespace tovalin
